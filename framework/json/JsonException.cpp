/*
 * Turns the details of each JSON failure into finished message text at construction, so the
 * exception keeps no reference to the token or the names.
 */
#include "framework/json/JsonException.h"

#include "framework/json/JToken.h"

namespace bc {

JsonException::JsonException(const std::string& message, std::size_t offset)
    : std::runtime_error(message), offset_(offset) {}

// Private, so that Cast() can pass a ready-made sentence; no offset is given, which leaves
// Offset() at NO_OFFSET.
JInvalidTypeException::JInvalidTypeException(const std::string& message) : JsonException(message) {}

JInvalidTypeException::JInvalidTypeException(const JToken& token, std::string_view operation)
    : JsonException("Try to do " + std::string(operation) + "() on " + std::string(JTypeName(token.Type())) +
                    " token! (name=\"" + std::string(token.Name()) + "\")") {}

JInvalidTypeException JInvalidTypeException::Cast(std::string_view from, std::string_view to) {
    return JInvalidTypeException("Can not cast from " + std::string(from.empty() ? "null" : from) + " to " +
                                 std::string(to) + "!");
}

// Index 5 with count 3 on "items" gives: Index 5 out of array range! (count=3,name="items").
JIndexOutOfRangeException::JIndexOutOfRangeException(int index, int count, std::string_view arrayName)
    : JsonException("Index " + std::to_string(index) + " out of array range! (count=" +
                    std::to_string(count) + ",name=\"" + std::string(arrayName) + "\")") {}

} // namespace bc
