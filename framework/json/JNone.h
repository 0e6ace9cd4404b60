#pragma once
// JNone: what a lookup of a missing member returns. It carries the name that was looked up so an
// error raised by a strict read can say which member was missing; it is never stored by parsing.

#include "framework/json/JToken.h"

#include <string>

namespace bc {

class JNone final : public JToken {
public:
    JNone() noexcept : JToken(JType::None) {}
    explicit JNone(std::string_view name) : JToken(JType::None, name) {}

    [[nodiscard]] std::string ToString() const override { return "null"; }
    void Write(JsonWriter& writer) const override;
    [[nodiscard]] bool Equals(const JToken& other) const override { return other.IsNone(); }
    [[nodiscard]] std::size_t GetHashCode() const override { return 0; }
};

} // namespace bc
