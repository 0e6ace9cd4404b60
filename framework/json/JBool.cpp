/*
 * Text, output and equality of a boolean node, all drawn from value_.
 */
#include "framework/json/JBool.h"

#include "framework/json/JsonWriter.h"

namespace bc {

std::string JBool::OptString(std::string /*def*/) const {
    return ToString();
}

std::string JBool::ToString() const {
    return value_ ? "True" : "False";
}

void JBool::Write(JsonWriter& writer) const {
    writer.WriteBool(value_);
}

bool JBool::Equals(const JToken& other) const {
    // A token of another class gives a null cast, so true never equals a number 1.
    const auto* that = dynamic_cast<const JBool*>(&other);
    return that != nullptr && that->value_ == value_;
}

} // namespace bc
