/*
 * Implements the JSON array node: parsing from text, element access by index or by numeric name,
 * and writing back to text. Index checks go through CheckIndex, and the named accessors convert
 * their text and then use the indexed ones. Elements are shared token pointers, and Write calls
 * each without a null check, so items_ must not hold a null pointer; inserting and setting pass
 * the value through OrNull first.
 */
#include "framework/json/JArray.h"

#include "framework/json/JsonException.h"
#include "framework/json/JsonWriter.h"
#include "framework/json/NodePool.h"
#include "framework/json/NumberText.h"

#include <algorithm>

namespace bc {

// --- parsing ----------------------------------------------------------------------------------------

JArrayPtr JArray::Parse(std::string_view json) {
    JTokenPtr token = JToken::Parse(json);
    // Valid JSON with another root, such as {"a":1}, gives null here rather than an exception.
    if (!token || !token->IsArray()) return nullptr;
    return std::static_pointer_cast<JArray>(token);
}

JArrayPtr JArray::OptParse(std::string_view json) {
    try {
        // A null result and a JsonException both lead to the fallback; other exceptions pass
        // through to the caller.
        if (JArrayPtr array = Parse(json)) return array;
    } catch (const JsonException&) {
    }
    return detail::json::MakeNode<JArray>();
}

JArrayPtr JArray::OptParse(std::string_view json, JArrayPtr def) {
    try {
        if (JArrayPtr array = Parse(json)) return array;
    } catch (const JsonException&) {
    }
    return def;
}

// --- elements ---------------------------------------------------------------------------------------

void JArray::CheckIndex(int index, int limit) const {
    // The limit is exclusive and separate from Count(), which is what the exception reports.
    if (index < 0 || index >= limit) throw JIndexOutOfRangeException(index, Count(), Name());
}

void JArray::InsertNode(int index, JTokenPtr item) {
    // One past the end is allowed, which appends: with 3 elements, 0 to 3 are accepted here but
    // only 0 to 2 in RemoveAt.
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, OrNull(std::move(item)));
}

void JArray::RemoveAt(int index) {
    CheckIndex(index, Count());
    items_.erase(items_.begin() + index);
}

bool JArray::RemoveNode(const JTokenPtr& item) {
    const int position = IndexOfNode(item);
    if (position < 0) return false;
    // Only the first match goes; an equal element further on stays and moves down by one.
    items_.erase(items_.begin() + position);
    return true;
}

int JArray::IndexOfNode(const JTokenPtr& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (JToken::Equal(items_[i], item)) return static_cast<int>(i);
    }
    return -1;
}

void JArray::CopyTo(std::span<JTokenPtr> target, int start) const {
    // The order matters: a negative start is caught before the cast, and a start beyond the end
    // before the unsigned subtraction could wrap. With a target of 5 and start 3, two elements fit
    // and three throw before anything is copied.
    if (start < 0 || static_cast<std::size_t>(start) > target.size() ||
        target.size() - static_cast<std::size_t>(start) < items_.size()) {
        throw JsonException("JArray::CopyTo: " + std::to_string(items_.size()) +
                            " elements do not fit a target of size " + std::to_string(target.size()) +
                            " from position " + std::to_string(start));
    }
    std::copy(items_.begin(), items_.end(), target.begin() + start);
}

// --- indexers ---------------------------------------------------------------------------------------

JTokenPtr JArray::GetIndexed(int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

void JArray::SetIndexed(int index, JTokenPtr value) {
    CheckIndex(index, Count());
    items_[static_cast<std::size_t>(index)] = OrNull(std::move(value));
}

JTokenPtr JArray::GetNamed(std::string_view name) const {
    // "2" reads element 2, while text that is no integer throws here. With 3 elements, "7" passes
    // this step and fails the index check instead.
    const auto index = detail::json::ParseIntegerText<std::int32_t>(name);
    if (!index) throw JInvalidTypeException(*this, "Get[string]");
    return GetIndexed(*index);
}

void JArray::SetNamed(std::string_view name, JTokenPtr value) {
    const auto index = detail::json::ParseIntegerText<std::int32_t>(name);
    if (!index) throw JInvalidTypeException(*this, "Set[string]");
    SetIndexed(*index, std::move(value));
}

// --- text -------------------------------------------------------------------------------------------

std::string JArray::ToString() const {
    JsonWriter writer;
    Write(writer);
    return writer.TakeText();
}

void JArray::Write(JsonWriter& writer) const {
    writer.WriteArrayStart();
    // Elements append to the same writer, so nested arrays need no text of their own.
    for (const JTokenPtr& item : items_)
        item->Write(writer);
    writer.WriteArrayEnd();
}

} // namespace bc
