#pragma once
// JBool: a JSON boolean. Its text form is "True"/"False" (what OptString and ToString give),
// while the writer emits true/false.

#include "framework/json/JValue.h"

namespace bc {

class JBool final : public JValue {
public:
    explicit JBool(bool value) noexcept : JValue(JType::Bool), value_(value) {}

    [[nodiscard]] bool value() const noexcept { return value_; }
    [[nodiscard]] JPrimitive Value() const override { return value_; }

    [[nodiscard]] std::optional<bool> GetBool() const override { return value_; }
    [[nodiscard]] std::string OptString(std::string def) const override;

    [[nodiscard]] std::string ToString() const override;
    void Write(JsonWriter& writer) const override;
    [[nodiscard]] bool Equals(const JToken& other) const override;
    [[nodiscard]] std::size_t GetHashCode() const override { return value_ ? 1U : 0U; }

private:
    bool value_;
};

} // namespace bc
