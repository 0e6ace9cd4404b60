#pragma once
// JType: the kind tag every JSON node carries, fixed when the node is made.

#include <cstdint>
#include <string_view>

namespace bc {

enum class JType : std::int32_t {
    None = 0, // an absent member: what a lookup of a missing name returns
    Null = 1,
    Bool = 2,
    Number = 3, // JInt, JLong, JFloat and JDouble share this tag
    String = 4,
    Object = 5,
    Array = 6,
};

/// The member name ("None", "Null", …) as error messages show it.
[[nodiscard]] constexpr std::string_view JTypeName(JType type) noexcept {
    switch (type) {
    case JType::None:
        return "None";
    case JType::Null:
        return "Null";
    case JType::Bool:
        return "Bool";
    case JType::Number:
        return "Number";
    case JType::String:
        return "String";
    case JType::Object:
        return "Object";
    case JType::Array:
        return "Array";
    }
    return "Unknown";
}

} // namespace bc
