/*
 * Wraps the JSON model in free functions that check a node's kind before they cast it. A read from
 * the wrong kind gives an empty node, an empty list, zero or no value instead of failing, so
 * lookups can be chained and tested once at the end. Writes to the wrong kind do nothing. Parse
 * turns a JsonException into a null result with a message, and the Make functions build the nodes
 * that Append and Set attach.
 */
#include "engine/core/JsonAccess.h"

#include "framework/json/JArray.h"
#include "framework/json/JNone.h"
#include "framework/json/JObject.h"
#include "framework/json/JToken.h"
#include "framework/json/JsonException.h"
#include "framework/json/JsonWriter.h"

#include <cmath>

namespace bc::json_access {

namespace {

// One static node stands for every missing value. It lives until the program ends, so the
// references that Member and Item return to it stay valid.
const JToken& Absent() {
    static const JNone none;
    return none;
}

} // namespace

bool IsObject(const JToken& t) {
    return t.IsObject();
}
bool IsArray(const JToken& t) {
    return t.IsArray();
}
bool IsString(const JToken& t) {
    return t.IsString();
}
bool IsNumber(const JToken& t) {
    return t.IsNumber();
}
bool IsBool(const JToken& t) {
    return t.IsBool();
}
// A missing node counts as null here, so only Has tells an absent member from one written as null.
bool IsNull(const JToken& t) {
    return t.IsNull() || t.IsNone();
}

bool Has(const JToken& object, std::string_view name) {
    return object.IsObject() && static_cast<const JObject&>(object).ContainsKey(name);
}

// Because a non-object also yields the empty node, Member(Member(doc, "a"), "b") needs no check in
// between when "a" is missing.
const JToken& Member(const JToken& object, std::string_view name) {
    if (!object.IsObject()) return Absent();
    const JTokenPtr found = static_cast<const JObject&>(object).Find(name);
    return found ? *found : Absent(); // the object keeps the node alive
}

std::vector<std::string> Keys(const JToken& object) {
    if (!object.IsObject()) return {};
    return static_cast<const JObject&>(object).Keys();
}

std::size_t Count(const JToken& array) {
    return array.IsArray() ? static_cast<const JArray&>(array).Items().size() : 0;
}

// With three items, index 3 gives the empty node, the same answer as for a node that is no array.
const JToken& Item(const JToken& array, std::size_t index) {
    if (!array.IsArray()) return Absent();
    const auto& items = static_cast<const JArray&>(array).Items();
    return index < items.size() ? *items[index] : Absent();
}

std::optional<std::string> String(const JToken& t) {
    return t.GetString();
}
std::optional<bool> Bool(const JToken& t) {
    return t.GetBool();
}
std::optional<double> Number(const JToken& t) {
    return t.GetDouble();
}

std::optional<long long> Integer(const JToken& t) {
    if (!t.IsNumber()) return std::nullopt;
    const JPrimitive v = t.AsValue();
    // Stored integers return before the conversion to double below, which would round large 64-bit
    // values.
    if (std::holds_alternative<std::int32_t>(v)) return std::get<std::int32_t>(v);
    if (std::holds_alternative<std::int64_t>(v)) return std::get<std::int64_t>(v);
    // The limit of 9.0e15 lies just under 2^53, up to which a double holds each whole number
    // exactly. NaN fails the floor comparison, as it equals nothing, and infinity fails the limit.
    const double d = t.AsDouble();
    // 3.0 is an integer; 3.5 and 1e30 are not.
    if (std::floor(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<long long>(d);
}

std::string KindOf(const JToken& t) {
    switch (t.Type()) {
    case JType::None:
        return "nothing";
    case JType::Null:
        return "null";
    case JType::Bool:
        return "a boolean";
    case JType::Number:
        return "a number";
    case JType::String:
        return "a string";
    case JType::Object:
        return "an object";
    case JType::Array:
        return "an array";
    }
    // Reached only by a value outside the listed kinds.
    return "something else";
}

// Sets error only on failure and leaves it untouched on success, so callers test the returned
// pointer. Exceptions other than JsonException pass through.
JTokenPtr Parse(std::string_view text, std::string& error) {
    try {
        JTokenPtr doc = JToken::Parse(text);
        if (!doc) error = "no JSON value in the text";
        return doc;
    } catch (const JsonException& e) {
        error = e.what();
        return nullptr;
    }
}

JTokenPtr MakeBool(bool v) {
    return JToken::Create(v);
}
// Uses the 32-bit form where the value fits: 2147483647 is stored as int32, 2147483648 as int64.
// Integer reads both back.
JTokenPtr MakeInt(long long v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return JToken::Create(static_cast<std::int32_t>(v));
    return JToken::Create(static_cast<std::int64_t>(v));
}
JTokenPtr MakeFloat(double v) {
    return JToken::Create(v);
}
JTokenPtr MakeString(std::string v) {
    return JToken::Create(std::move(v));
}
JTokenPtr MakeArray() {
    return std::make_shared<JArray>();
}
JTokenPtr MakeObject() {
    return std::make_shared<JObject>();
}

// If the target is no array, the item is dropped without a message.
void Append(JToken& array, JTokenPtr item) {
    if (array.IsArray()) static_cast<JArray&>(array).Add(std::move(item));
}

void Set(JToken& object, const std::string& name, JTokenPtr value) {
    if (object.IsObject()) static_cast<JObject&>(object).Add(name, std::move(value));
}

std::string Compact(const JToken& t) {
    JsonWriter writer;
    t.Write(writer);
    return writer.TakeText();
}

} // namespace bc::json_access
