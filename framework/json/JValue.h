#pragma once
// JValue: the common base of the primitive nodes (JBool, JInt, JLong, JFloat, JDouble, JString).

#include "framework/json/JToken.h"

namespace bc {

class JValue : public JToken {
public:
    /// The boxed primitive.
    [[nodiscard]] virtual JPrimitive Value() const = 0;
    [[nodiscard]] std::optional<JPrimitive> GetValue() const override { return Value(); }

protected:
    explicit JValue(JType type) noexcept : JToken(type) {}
};

} // namespace bc
