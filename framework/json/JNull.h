#pragma once
// JNull: the JSON null. Every JNull equals every other, so a fresh one can stand in anywhere.

#include "framework/json/JToken.h"

#include <string>

namespace bc {

class JNull final : public JToken {
public:
    JNull() noexcept : JToken(JType::Null) {}

    [[nodiscard]] std::string ToString() const override { return "null"; }
    void Write(JsonWriter& writer) const override;
    [[nodiscard]] bool Equals(const JToken& other) const override { return other.IsNull(); }
    [[nodiscard]] std::size_t GetHashCode() const override { return 0; }
};

} // namespace bc
