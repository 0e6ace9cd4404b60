#pragma once
// The fields of a form POST, in the order they were added (duplicates kept),
// and their application/x-www-form-urlencoded body.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bc {

class WWWForm {
public:
    using Field = std::pair<std::string, std::string>;

    WWWForm() = default;
    WWWForm(std::initializer_list<Field> fields) : fields_(fields) {}
    explicit WWWForm(const std::map<std::string, std::string>& fields)
        : fields_(fields.begin(), fields.end()) {}

    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    void AddField(std::string name, int value) {
        fields_.emplace_back(std::move(name), std::to_string(value));
    }

    [[nodiscard]] const std::vector<Field>& fields() const { return fields_; }
    [[nodiscard]] bool empty() const { return fields_.empty(); }

    // "name=value&name=value", each part encoded with FormUrlEncode.
    [[nodiscard]] std::string Encode() const;

private:
    std::vector<Field> fields_;
};

// One name or value of a urlencoded form: letters, digits and "-._~" stay,
// a space becomes '+', every other byte becomes %XX (upper-case hex), so
// '&', '=', '+' and '%' inside a value can never split or change a field.
[[nodiscard]] std::string FormUrlEncode(std::string_view text);

} // namespace bc
