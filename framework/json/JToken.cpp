// JToken
//
// Index
//   1. Parsing
//   2. Building
//   3. Navigation
//   4. Typed reads (the As… and Opt… forms are built on the virtual Get… reads)
//   5. Text, equality, hashing

#include "framework/json/JToken.h"

#include "framework/json/NodePool.h"

#include <functional>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
// Set only where the ABI header exists; TypeName falls back to the raw type name without it.
#define BC_JSON_HAS_CXXABI 1
#endif

#include "framework/json/JArray.h"
#include "framework/json/JBool.h"
#include "framework/json/JNone.h"
#include "framework/json/JNull.h"
#include "framework/json/JNumber.h"
#include "framework/json/JObject.h"
#include "framework/json/JString.h"
#include "framework/json/JsonException.h"
#include "framework/json/JsonTreeBuilder.h"
#include "framework/json/JsonWriter.h"

namespace bc {

JToken::~JToken() = default;

// --- 1. Parsing -------------------------------------------------------------------------------------

JTokenPtr JToken::Parse(std::string_view json) {
    return JsonTreeBuilder::Build(json);
}

// Only JsonException is turned into the default. Other failures, such as std::bad_alloc, still
// reach the caller.
JTokenPtr JToken::OptParse(std::string_view json, JTokenPtr def) {
    try {
        return Parse(json);
    } catch (const JsonException&) {
        return def;
    }
}

JTokenPtr JToken::OptParse(const char* json, JTokenPtr def) {
    // Building a string_view from a null pointer is undefined, so this test has to come first.
    if (json == nullptr) return def;
    return OptParse(std::string_view(json), std::move(def));
}

// --- 2. Building ------------------------------------------------------------------------------------

JTokenPtr JToken::MakeNull() {
    return detail::json::MakeNode<JNull>();
}
JTokenPtr JToken::MakeBool(bool value) {
    return detail::json::MakeNode<JBool>(value);
}
JTokenPtr JToken::MakeInt(std::int32_t value) {
    return detail::json::MakeNode<JInt>(value);
}
JTokenPtr JToken::MakeLong(std::int64_t value) {
    return detail::json::MakeNode<JLong>(value);
}
JTokenPtr JToken::MakeFloat(float value) {
    return detail::json::MakeNode<JFloat>(value);
}
JTokenPtr JToken::MakeDouble(double value) {
    return detail::json::MakeNode<JDouble>(value);
}
JTokenPtr JToken::MakeString(std::string value) {
    return detail::json::MakeNode<JString>(std::move(value));
}

// The vector belongs to this call, so its pointers can be moved on instead of copied.
JTokenPtr JToken::MakeArray(std::vector<JTokenPtr> items) {
    auto array = detail::json::MakeNode<JArray>();
    array->Reserve(items.size());
    for (JTokenPtr& item : items)
        array->Add(std::move(item));
    return array;
}

JTokenPtr JToken::OrNull(JTokenPtr value) {
    return value ? std::move(value) : MakeNull();
}

namespace {

// Gives a readable type name for the cast error. With the Itanium ABI, unsigned int has the raw
// name "j", which comes back as "unsigned int".
std::string TypeName(const std::type_info& type) {
#ifdef BC_JSON_HAS_CXXABI
    int status = 0;
    // With no output buffer passed in, __cxa_demangle allocates one with malloc. The caller owns
    // it and must release it with free, not delete, once the text is copied.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
#endif
    return type.name();
}

} // namespace

// Matches the exact stored type, with no widening as in Create: a std::uint8_t passed to Create
// becomes a JInt, but inside a std::any it matches no test and raises. A new host type needs its
// own line here.
JTokenPtr JToken::CreateFromAny(const std::any& value) {
    if (!value.has_value()) return MakeNull();
    const std::type_info& type = value.type();
    if (type == typeid(bool)) return MakeBool(std::any_cast<bool>(value));
    if (type == typeid(std::int32_t)) return MakeInt(std::any_cast<std::int32_t>(value));
    if (type == typeid(std::int64_t)) return MakeLong(std::any_cast<std::int64_t>(value));
    if (type == typeid(float)) return MakeFloat(std::any_cast<float>(value));
    if (type == typeid(double)) return MakeDouble(std::any_cast<double>(value));
    // Casting to a const reference avoids an extra copy of the string on its way out of the
    // std::any.
    if (type == typeid(std::string)) return MakeString(std::any_cast<const std::string&>(value));
    if (type == typeid(std::string_view))
        return MakeString(std::string(std::any_cast<std::string_view>(value)));
    // Goes through Create, not MakeString, so that a null C string becomes a JNull instead of
    // being read.
    if (type == typeid(const char*)) return Create(std::any_cast<const char*>(value));
    if (type == typeid(std::nullptr_t)) return MakeNull();
    // Node pointers are shared, not cloned: the result is the same node the std::any holds. Object
    // and array pointers need their own tests because std::any does not convert to a base pointer.
    if (type == typeid(JTokenPtr)) return OrNull(std::any_cast<JTokenPtr>(value));
    if (type == typeid(JObjectPtr)) return OrNull(std::any_cast<JObjectPtr>(value));
    if (type == typeid(JArrayPtr)) return OrNull(std::any_cast<JArrayPtr>(value));
    ThrowCastError(TypeName(type));
}

void JToken::ThrowCastError(std::string_view from) {
    throw JInvalidTypeException::Cast(from, "JToken");
}

// --- 3. Navigation ----------------------------------------------------------------------------------

int JToken::Count() const {
    throw JInvalidTypeException(*this, "Count");
}

JTokenPtr JToken::GetIndexed(int /*index*/) const {
    throw JInvalidTypeException(*this, "Get[int]");
}

void JToken::SetIndexed(int /*index*/, JTokenPtr /*value*/) {
    throw JInvalidTypeException(*this, "Set[int]");
}

JTokenPtr JToken::GetNamed(std::string_view /*name*/) const {
    throw JInvalidTypeException(*this, "Get[string]");
}

// Set converts its value with Create before calling this, so a value that cannot be converted
// raises its own error first.
void JToken::SetNamed(std::string_view /*name*/, JTokenPtr /*value*/) {
    throw JInvalidTypeException(*this, "Set[string]");
}

// Looks up one segment per pass. For "data.items.0.name" the dots are at 4, 10 and 12, so segments
// start at 0, 5, 11 and 13. An empty path, or a trailing dot, yields an empty segment that is
// looked up like any other name.
JTokenPtr JToken::Get(std::string_view path) const {
    // Checked before the loop so the JNone carries the whole path; the test inside the loop would
    // name it by the first segment only.
    if (!IsObject() && !IsArray()) return detail::json::MakeNode<JNone>(path);
    const JToken* node = this;
    JTokenPtr current; // keeps the node of the current step alive
    std::size_t from = 0;
    for (;;) {
        const std::size_t dot = path.find('.', from);
        const std::string_view segment =
            dot == std::string_view::npos ? path.substr(from) : path.substr(from, dot - from);
        // A missing member ends the walk here one step later. If "a" is absent in "a.b.c", the
        // first pass gets a JNone for "a", and the second returns a JNone named "b"; "c" is not
        // looked at.
        if (!node->IsObject() && !node->IsArray()) return detail::json::MakeNode<JNone>(segment);
        // The lookup finishes before the assignment releases the previous node, so the raw pointer
        // stays valid during the call. The next pass uses the result without a null test, so
        // GetNamed overrides must return a node.
        current = node->GetNamed(segment);
        node = current.get();
        if (dot == std::string_view::npos) return current;
        from = dot + 1;
    }
}

// --- 4. Typed reads ---------------------------------------------------------------------------------

const std::string* JToken::StringValuePtr() const noexcept {
    return nullptr;
}

// An empty result from this and the following Get reads means "wrong kind". A node class overrides
// those it can answer, and the As and base Opt forms follow from that.
std::optional<JPrimitive> JToken::GetValue() const {
    return std::nullopt;
}
std::optional<bool> JToken::GetBool() const {
    return std::nullopt;
}
std::optional<std::int32_t> JToken::GetInt() const {
    return std::nullopt;
}
std::optional<std::int64_t> JToken::GetLong() const {
    return std::nullopt;
}
std::optional<float> JToken::GetFloat() const {
    return std::nullopt;
}
std::optional<double> JToken::GetDouble() const {
    return std::nullopt;
}
JCollectionPtr JToken::GetCollection() const {
    return nullptr;
}
JArrayPtr JToken::GetArray() const {
    return nullptr;
}
JObjectPtr JToken::GetObject() const {
    return nullptr;
}

// Returns a copy, so the result may outlive the node, unlike the reference from AsString.
std::optional<std::string> JToken::GetString() const {
    if (const std::string* text = StringValuePtr()) return *text;
    return std::nullopt;
}

JPrimitive JToken::AsValue() const {
    // The optional is local, so its content is moved out, which spares copying a string.
    if (auto value = GetValue()) return std::move(*value);
    throw JInvalidTypeException(*this, "AsValue");
}

bool JToken::AsBool() const {
    if (const auto value = GetBool()) return *value;
    throw JInvalidTypeException(*this, "AsBool");
}

std::int32_t JToken::AsInt() const {
    if (const auto value = GetInt()) return *value;
    throw JInvalidTypeException(*this, "AsInt");
}

std::int64_t JToken::AsLong() const {
    if (const auto value = GetLong()) return *value;
    throw JInvalidTypeException(*this, "AsLong");
}

float JToken::AsFloat() const {
    if (const auto value = GetFloat()) return *value;
    throw JInvalidTypeException(*this, "AsFloat");
}

double JToken::AsDouble() const {
    if (const auto value = GetDouble()) return *value;
    throw JInvalidTypeException(*this, "AsDouble");
}

// The reference points into the node and is valid only while the node lives. A caller holding just
// a temporary pointer must copy the text.
const std::string& JToken::AsString() const {
    if (const std::string* text = StringValuePtr()) return *text;
    throw JInvalidTypeException(*this, "AsString");
}

JCollectionPtr JToken::AsCollection() const {
    if (auto collection = GetCollection()) return collection;
    throw JInvalidTypeException(*this, "AsCollection");
}

JArrayPtr JToken::AsArray() const {
    if (auto array = GetArray()) return array;
    throw JInvalidTypeException(*this, "AsArray");
}

JObjectPtr JToken::AsObject() const {
    if (auto object = GetObject()) return object;
    throw JInvalidTypeException(*this, "AsObject");
}

JPrimitive JToken::OptValue(JPrimitive def) const {
    if (auto value = GetValue()) return std::move(*value);
    return def;
}

// The numeric and boolean Opt reads are virtual so that JString can parse its text instead: "12"
// gives 12 from OptInt(0).
bool JToken::OptBool(bool def) const {
    return GetBool().value_or(def);
}
std::int32_t JToken::OptInt(std::int32_t def) const {
    return GetInt().value_or(def);
}
std::int64_t JToken::OptLong(std::int64_t def) const {
    return GetLong().value_or(def);
}
float JToken::OptFloat(float def) const {
    return GetFloat().value_or(def);
}
double JToken::OptDouble(double def) const {
    return GetDouble().value_or(def);
}

std::string JToken::OptString(std::string def) const {
    if (const std::string* text = StringValuePtr()) return *text;
    return def;
}

std::string JToken::OptString() const {
    return OptString(std::string());
}

// The default is returned as given, so passing a null pointer can yield a null result.
JCollectionPtr JToken::OptCollection(JCollectionPtr def) const {
    auto collection = GetCollection();
    return collection ? collection : def;
}

JArrayPtr JToken::OptArray(JArrayPtr def) const {
    auto array = GetArray();
    return array ? array : def;
}

JObjectPtr JToken::OptObject(JObjectPtr def) const {
    auto object = GetObject();
    return object ? object : def;
}

// The fallback array is new on each call and belongs to no document, so items added to it do not
// appear in the tree that was read.
JCollectionPtr JToken::OptCollection() const {
    auto collection = GetCollection();
    return collection ? collection : detail::json::MakeNode<JArray>();
}

JArrayPtr JToken::OptArray() const {
    auto array = GetArray();
    return array ? array : detail::json::MakeNode<JArray>();
}

JObjectPtr JToken::OptObject() const {
    auto object = GetObject();
    return object ? object : detail::json::MakeNode<JObject>();
}

// --- 5. Text, equality, hashing ---------------------------------------------------------------------

std::string JToken::ToFormatString() const {
    JsonWriter writer(true);
    Write(writer);
    return writer.TakeText();
}

// Identity is the default; a class that compares by value must override GetHashCode along with
// this.
bool JToken::Equals(const JToken& other) const {
    return this == &other;
}

// Hashes the address to match the identity test in Equals. If the two disagreed, equal nodes could
// fall into different buckets of a container using JTokenPtrHash.
std::size_t JToken::GetHashCode() const {
    return std::hash<const void*>{}(this);
}

bool JToken::Equal(const JTokenPtr& a, const JTokenPtr& b) {
    // Two null pointers also compare equal here, so the next test only catches the case where
    // exactly one is null.
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

} // namespace bc
