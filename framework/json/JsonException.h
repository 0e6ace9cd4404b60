#pragma once
// The errors of the JSON model. Everything the model raises derives from JsonException, so one
// catch clause covers malformed text, strict reads of the wrong kind and out-of-range indexes.

#include "framework/json/JsonFwd.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bc {

class JsonException : public std::runtime_error {
public:
    static constexpr std::size_t NO_OFFSET = static_cast<std::size_t>(-1);

    explicit JsonException(const std::string& message, std::size_t offset = NO_OFFSET);

    /// Byte offset in the input text where the reader gave up, or NO_OFFSET when the error
    /// did not come from reading text. Kept out of the message so the message stays stable.
    [[nodiscard]] std::size_t Offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

/// A strict read or an indexer used on a node of the wrong kind, or a value that has no node form.
class JInvalidTypeException : public JsonException {
public:
    /// "Try to do {operation}() on {type} token! (name="{name}")"
    JInvalidTypeException(const JToken& token, std::string_view operation);

    /// "Can not cast from {from} to {to}!"; an empty `from` reads "null".
    [[nodiscard]] static JInvalidTypeException Cast(std::string_view from, std::string_view to);

private:
    explicit JInvalidTypeException(const std::string& message);
};

/// "Index {index} out of array range! (count={count},name="{name}")"
class JIndexOutOfRangeException : public JsonException {
public:
    JIndexOutOfRangeException(int index, int count, std::string_view arrayName);
};

} // namespace bc
