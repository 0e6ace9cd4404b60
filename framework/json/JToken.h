#pragma once
// JToken: the root of the JSON document model.
//
// Reads are forgiving by design: a missing member reads as a JNone instead of failing, and every
// typed read comes in three flavours so the caller decides what a missing or mistyped value means:
//   As…()     strict, raises JInvalidTypeException on the wrong kind
//   Get…()    std::optional / nullptr on the wrong kind
//   Opt…(def) the caller's default on the wrong kind (strings are parsed for numbers and booleans)
//
// Index
//   1. Identity           Name, Type
//   2. Parsing            Parse, OptParse
//   3. Building           Create (host values → nodes)
//   4. Navigation         operator[], Set, Get(path), Count
//   5. Typed reads        As…, Get…, Opt…, AsEnum, OptEnum
//   6. Type tests         Is…
//   7. Text, equality     ToString, ToFormatString, Write, Equals, GetHashCode
//   8. Create, inline     the compile-time dispatch behind Create

#include "framework/json/JName.h"
#include "framework/json/JType.h"
#include "framework/json/JsonFwd.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace bc {

/// The boxed primitive of a JValue.
using JPrimitive = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

class JToken {
public:
    virtual ~JToken();
    JToken(const JToken&) = delete;
    JToken& operator=(const JToken&) = delete;

    // --- 1. Identity --------------------------------------------------------------------------------
    /// The member name this node was last stored under, or the name a JNone stands for.
    [[nodiscard]] std::string_view Name() const noexcept { return name_.view(); }
    void SetName(std::string_view name) { name_.assign(name); }
    [[nodiscard]] JType Type() const noexcept { return type_; }

    // --- 2. Parsing ---------------------------------------------------------------------------------
    /// The first JSON value in `json`; nullptr when the text holds none. Raises JsonException on
    /// malformed text. Text after the first complete value is not examined.
    [[nodiscard]] static JTokenPtr Parse(std::string_view json);
    /// Like Parse, but malformed text gives `def`; text without a value still gives nullptr.
    [[nodiscard]] static JTokenPtr OptParse(std::string_view json, JTokenPtr def);
    /// As above; a null pointer (missing text) gives `def`.
    [[nodiscard]] static JTokenPtr OptParse(const char* json, JTokenPtr def);

    // --- 3. Building --------------------------------------------------------------------------------
    /// nullptr/nullopt → JNull; a node → itself (a null node pointer → JNull); text → JString;
    /// bool → JBool; signed ≤32-bit → JInt; signed 64-bit → JLong; float → JFloat; double → JDouble;
    /// unsigned 8/16-bit → JInt, 32-bit → JLong, 64-bit → JLong when it fits (else raises);
    /// enumerations → their underlying number; std::any → by its content (unknown types raise
    /// "Can not cast from X to JToken!"); any other range → a JArray of Create of each item.
    /// Text is tested before ranges. Types with no node form are rejected at compile time.
    template <class T> [[nodiscard]] static JTokenPtr Create(T&& value);

    // --- 4. Navigation ------------------------------------------------------------------------------
    /// Arrays: the element (raises JIndexOutOfRangeException outside 0..Count-1). Objects: the member
    /// named by the decimal text. Other nodes raise JInvalidTypeException ("Get[int]").
    [[nodiscard]] JTokenPtr operator[](int index) const { return GetIndexed(index); }
    /// Objects: the member, or a new JNone carrying `name` when absent. Arrays: the element when the
    /// name is a 32-bit integer, else raises ("Get[string]"). Other nodes raise.
    [[nodiscard]] JTokenPtr operator[](std::string_view name) const { return GetNamed(name); }
    /// Stores Create(value); same addressing and errors as reading ("Set[int]").
    template <class T> void Set(int index, T&& value) { SetIndexed(index, Create(std::forward<T>(value))); }
    /// Stores Create(value); on an object this replaces a member of that name in place ("Set[string]").
    template <class T> void Set(std::string_view name, T&& value) {
        SetNamed(name, Create(std::forward<T>(value)));
    }
    /// Walks a "."-separated path ("data.items.0.name"). A step from a node that is not a
    /// collection yields a JNone named by that segment; on a non-collection the result is a JNone
    /// named by the whole path. A non-numeric segment on an array raises, as the indexer does.
    [[nodiscard]] JTokenPtr Get(std::string_view path) const;
    /// Number of members or elements; raises ("Count") on non-collections.
    [[nodiscard]] virtual int Count() const;

    // --- 5. Typed reads -----------------------------------------------------------------------------
    [[nodiscard]] JPrimitive AsValue() const;
    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] std::int32_t AsInt() const;
    [[nodiscard]] std::int64_t AsLong() const;
    [[nodiscard]] float AsFloat() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] JCollectionPtr AsCollection() const;
    [[nodiscard]] JArrayPtr AsArray() const;
    [[nodiscard]] JObjectPtr AsObject() const;

    [[nodiscard]] virtual std::optional<JPrimitive> GetValue() const;
    [[nodiscard]] virtual std::optional<bool> GetBool() const;
    [[nodiscard]] virtual std::optional<std::int32_t> GetInt() const;
    [[nodiscard]] virtual std::optional<std::int64_t> GetLong() const;
    [[nodiscard]] virtual std::optional<float> GetFloat() const;
    [[nodiscard]] virtual std::optional<double> GetDouble() const;
    [[nodiscard]] std::optional<std::string> GetString() const;
    [[nodiscard]] virtual JCollectionPtr GetCollection() const;
    [[nodiscard]] virtual JArrayPtr GetArray() const;
    [[nodiscard]] virtual JObjectPtr GetObject() const;

    [[nodiscard]] JPrimitive OptValue(JPrimitive def) const;
    [[nodiscard]] virtual bool OptBool(bool def) const;
    [[nodiscard]] virtual std::int32_t OptInt(std::int32_t def) const;
    [[nodiscard]] virtual std::int64_t OptLong(std::int64_t def) const;
    [[nodiscard]] virtual float OptFloat(float def) const;
    [[nodiscard]] virtual double OptDouble(double def) const;
    [[nodiscard]] virtual std::string OptString(std::string def) const;
    /// OptString with an empty default.
    [[nodiscard]] std::string OptString() const;
    [[nodiscard]] JCollectionPtr OptCollection(JCollectionPtr def) const;
    [[nodiscard]] JArrayPtr OptArray(JArrayPtr def) const;
    [[nodiscard]] JObjectPtr OptObject(JObjectPtr def) const;
    /// The node, or a new empty JArray.
    [[nodiscard]] JCollectionPtr OptCollection() const;
    /// The node, or a new empty JArray.
    [[nodiscard]] JArrayPtr OptArray() const;
    /// The node, or a new empty JObject.
    [[nodiscard]] JObjectPtr OptObject() const;

    /// Enumerations are stored as numbers.
    template <class E>
    requires std::is_enum_v<E>
    [[nodiscard]] E AsEnum() const { return static_cast<E>(AsInt()); }
    template <class E>
    requires std::is_enum_v<E>
    [[nodiscard]] E OptEnum(E def) const { return static_cast<E>(OptInt(static_cast<std::int32_t>(def))); }

    // --- 6. Type tests ------------------------------------------------------------------------------
    [[nodiscard]] bool Is(JType type) const noexcept { return type_ == type; }
    [[nodiscard]] bool IsNone() const noexcept { return type_ == JType::None; }
    [[nodiscard]] bool IsNull() const noexcept { return type_ == JType::Null; }
    [[nodiscard]] bool IsBool() const noexcept { return type_ == JType::Bool; }
    [[nodiscard]] bool IsNumber() const noexcept { return type_ == JType::Number; }
    [[nodiscard]] bool IsString() const noexcept { return type_ == JType::String; }
    [[nodiscard]] bool IsObject() const noexcept { return type_ == JType::Object; }
    [[nodiscard]] bool IsArray() const noexcept { return type_ == JType::Array; }
    /// Anything but None and Null.
    [[nodiscard]] bool IsValid() const noexcept { return type_ > JType::Null; }
    /// Bool, Number or String.
    [[nodiscard]] bool IsValue() const noexcept {
        return type_ == JType::Bool || type_ == JType::Number || type_ == JType::String;
    }

    // --- 7. Text, equality, hashing -----------------------------------------------------------------
    /// Collections: compact JSON. Values: their own text (strings unquoted, booleans "True"/"False").
    /// JNull and JNone: "null".
    [[nodiscard]] virtual std::string ToString() const = 0;
    /// Pretty-printed JSON (one tab per level, "\n" line feeds) of any node.
    [[nodiscard]] std::string ToFormatString() const;
    virtual void Write(JsonWriter& writer) const = 0;

    /// Values: same class and same value. JNull equals every JNull, JNone every JNone.
    /// Collections: only themselves.
    [[nodiscard]] virtual bool Equals(const JToken& other) const;
    /// Agrees with Equals.
    [[nodiscard]] virtual std::size_t GetHashCode() const;
    /// Same node, or both present and equal; a node never equals nothing.
    [[nodiscard]] static bool Equal(const JTokenPtr& a, const JTokenPtr& b);

    friend bool operator==(const JToken& a, const JToken& b) { return &a == &b || a.Equals(b); }

protected:
    explicit JToken(JType type) noexcept : type_(type) {}
    JToken(JType type, std::string_view name) : name_(name), type_(type) {}

    virtual JTokenPtr GetIndexed(int index) const;
    virtual void SetIndexed(int index, JTokenPtr value);
    virtual JTokenPtr GetNamed(std::string_view name) const;
    virtual void SetNamed(std::string_view name, JTokenPtr value);
    /// Lets AsString hand out a reference without a copy; only JString answers.
    [[nodiscard]] virtual const std::string* StringValuePtr() const noexcept;

    /// A stored null pointer becomes a JNull, so containers never hold nothing.
    [[nodiscard]] static JTokenPtr OrNull(JTokenPtr value);

private:
    friend class JObject; // parsing hands a member's name over without copying it

    template <class T> static constexpr bool DEPENDENT_FALSE = false;

    [[nodiscard]] static JTokenPtr MakeNull();
    [[nodiscard]] static JTokenPtr MakeBool(bool value);
    [[nodiscard]] static JTokenPtr MakeInt(std::int32_t value);
    [[nodiscard]] static JTokenPtr MakeLong(std::int64_t value);
    [[nodiscard]] static JTokenPtr MakeFloat(float value);
    [[nodiscard]] static JTokenPtr MakeDouble(double value);
    [[nodiscard]] static JTokenPtr MakeString(std::string value);
    [[nodiscard]] static JTokenPtr MakeArray(std::vector<JTokenPtr> items);
    [[nodiscard]] static JTokenPtr CreateFromAny(const std::any& value);
    [[noreturn]] static void ThrowCastError(std::string_view from);

    JName name_;
    const JType type_;
};

/// Hash and equality by node equality, for unordered containers of nodes.
struct JTokenPtrHash {
    [[nodiscard]] std::size_t operator()(const JTokenPtr& token) const {
        return token ? token->GetHashCode() : 0;
    }
};
struct JTokenPtrEqual {
    [[nodiscard]] bool operator()(const JTokenPtr& a, const JTokenPtr& b) const {
        return JToken::Equal(a, b);
    }
};

// --- 8. Create, inline ------------------------------------------------------------------------------

namespace detail::json {
template <class T> inline constexpr bool IS_SHARED_PTR = false;
template <class T> inline constexpr bool IS_SHARED_PTR<std::shared_ptr<T>> = true;
template <class T> inline constexpr bool IS_OPTIONAL = false;
template <class T> inline constexpr bool IS_OPTIONAL<std::optional<T>> = true;
template <class T>
inline constexpr bool IS_CHARACTER =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> ||
    std::is_same_v<T, wchar_t>;
} // namespace detail::json

template <class T> JTokenPtr JToken::Create(T&& value) {
    using V = std::remove_cvref_t<T>;
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::nullopt_t>) {
        return MakeNull();
    } else if constexpr (detail::json::IS_SHARED_PTR<V>) {
        static_assert(std::is_base_of_v<JToken, typename V::element_type>,
                      "JToken::Create: only pointers to (non-const) nodes convert to a node");
        return value ? JTokenPtr(std::forward<T>(value)) : MakeNull();
    } else if constexpr (std::is_same_v<V, bool>) {
        return MakeBool(value);
    } else if constexpr (detail::json::IS_CHARACTER<V>) {
        static_assert(DEPENDENT_FALSE<V>, "JToken::Create: a single character has no node form; pass text");
        return nullptr;
    } else if constexpr (std::is_enum_v<V>) {
        return Create(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        static_assert(sizeof(V) <= sizeof(std::int64_t));
        if constexpr (sizeof(V) <= sizeof(std::int32_t)) {
            return MakeInt(static_cast<std::int32_t>(value));
        } else {
            return MakeLong(static_cast<std::int64_t>(value));
        }
    } else if constexpr (std::is_integral_v<V>) {
        if constexpr (sizeof(V) < sizeof(std::int32_t)) {
            return MakeInt(static_cast<std::int32_t>(value));
        } else if constexpr (sizeof(V) == sizeof(std::int32_t)) {
            return MakeLong(static_cast<std::int64_t>(value));
        } else {
            if (value > static_cast<V>(std::numeric_limits<std::int64_t>::max())) ThrowCastError("uint64");
            return MakeLong(static_cast<std::int64_t>(value));
        }
    } else if constexpr (std::is_same_v<V, float>) {
        return MakeFloat(value);
    } else if constexpr (std::is_same_v<V, double>) {
        return MakeDouble(value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        return MakeString(std::forward<T>(value));
    } else if constexpr (std::is_pointer_v<D> && std::is_convertible_v<D, const char*>) {
        // A null C string is "no text", which the model stores as JNull.
        const char* text = value;
        return text ? MakeString(std::string(text)) : MakeNull();
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return MakeString(std::string(std::string_view(value)));
    } else if constexpr (detail::json::IS_OPTIONAL<V>) {
        return value ? Create(*std::forward<T>(value)) : MakeNull();
    } else if constexpr (std::is_same_v<V, std::any>) {
        return CreateFromAny(value);
    } else if constexpr (std::ranges::input_range<V>) {
        using Item = std::ranges::range_value_t<V>;
        std::vector<JTokenPtr> items;
        if constexpr (std::ranges::sized_range<V>)
            items.reserve(static_cast<std::size_t>(std::ranges::size(value)));
        for (auto&& item : value) {
            // Proxy references (std::vector<bool>) are turned into their value type first.
            if constexpr (std::is_same_v<Item, bool>) {
                items.push_back(MakeBool(static_cast<bool>(item)));
            } else {
                items.push_back(Create(item));
            }
        }
        return MakeArray(std::move(items));
    } else {
        static_assert(DEPENDENT_FALSE<V>, "JToken::Create: this type has no node form; convert it to bool, a "
                                          "number, text, a node, std::any or a range of those");
        return nullptr;
    }
}

} // namespace bc
