#pragma once
// JString: JSON text, held as UTF-8. Equality is by exact bytes, which for valid UTF-8 is the same
// as comparing UTF-16 code units. Its Opt… number and boolean reads parse the text, so
// configuration values written as "12" still read as numbers where a default is acceptable.

#include "framework/json/JValue.h"

#include <string>

namespace bc {

class JString final : public JValue {
public:
    explicit JString(std::string value) noexcept : JValue(JType::String), value_(std::move(value)) {}
    /// Copies the text straight into the node (no temporary string).
    struct CopyOf {
        std::string_view text;
    };
    explicit JString(CopyOf text) : JValue(JType::String), value_(text.text) {}

    [[nodiscard]] const std::string& value() const noexcept { return value_; }
    [[nodiscard]] JPrimitive Value() const override { return value_; }

    [[nodiscard]] bool OptBool(bool def) const override;
    [[nodiscard]] std::int32_t OptInt(std::int32_t def) const override;
    [[nodiscard]] std::int64_t OptLong(std::int64_t def) const override;
    [[nodiscard]] float OptFloat(float def) const override;
    [[nodiscard]] double OptDouble(double def) const override;
    [[nodiscard]] std::string OptString(std::string def) const override;

    [[nodiscard]] std::string ToString() const override { return value_; }
    void Write(JsonWriter& writer) const override;
    [[nodiscard]] bool Equals(const JToken& other) const override;
    [[nodiscard]] std::size_t GetHashCode() const override;

protected:
    [[nodiscard]] const std::string* StringValuePtr() const noexcept override { return &value_; }

private:
    std::string value_;
};

} // namespace bc
