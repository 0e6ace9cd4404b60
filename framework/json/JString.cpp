/*
 * Lets a text node answer number and boolean reads by parsing its stored text, with the caller's
 * default used when the parser returns no value. Writing, equality and hashing all work on that
 * same stored string, so equal nodes hash alike.
 */
#include "framework/json/JString.h"

#include "framework/json/JsonWriter.h"
#include "framework/json/NumberText.h"

#include <functional>

namespace bc {

bool JString::OptBool(bool def) const {
    return detail::json::ParseBoolText(value_).value_or(def);
}

std::int32_t JString::OptInt(std::int32_t def) const {
    return detail::json::ParseIntegerText<std::int32_t>(value_).value_or(def);
}

std::int64_t JString::OptLong(std::int64_t def) const {
    return detail::json::ParseIntegerText<std::int64_t>(value_).value_or(def);
}

float JString::OptFloat(float def) const {
    return detail::json::ParseRealText<float>(value_).value_or(def);
}

double JString::OptDouble(double def) const {
    return detail::json::ParseRealText<double>(value_).value_or(def);
}

// The default is ignored because a text node has text even when that text is empty.
std::string JString::OptString(std::string /*def*/) const {
    return value_;
}

void JString::Write(JsonWriter& writer) const {
    writer.WriteString(value_);
}

bool JString::Equals(const JToken& other) const {
    const auto* that = dynamic_cast<const JString*>(&other);
    return that != nullptr && that->value_ == value_;
}

std::size_t JString::GetHashCode() const {
    return std::hash<std::string>{}(value_);
}

} // namespace bc
