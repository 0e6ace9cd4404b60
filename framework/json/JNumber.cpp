/*
 * Reads, text, output, equality and hashing for the four number nodes, written once as templates
 * over the stored type. Numeric reads go through ConvertNumber, while text and output pick a
 * branch by type at compile time. Equality and hashing must change together: values that compare
 * equal have to give the same hash.
 */
#include "framework/json/JNumber.h"

#include "framework/json/JsonWriter.h"
#include "framework/json/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace bc {

using detail::json::ConvertNumber;

template <class T> std::optional<std::int32_t> JNumber<T>::GetInt() const {
    return ConvertNumber<std::int32_t>(value_);
}

template <class T> std::optional<std::int64_t> JNumber<T>::GetLong() const {
    return ConvertNumber<std::int64_t>(value_);
}

template <class T> std::optional<float> JNumber<T>::GetFloat() const {
    return ConvertNumber<float>(value_);
}

template <class T> std::optional<double> JNumber<T>::GetDouble() const {
    return ConvertNumber<double>(value_);
}

template <class T> std::string JNumber<T>::OptString(std::string /*def*/) const {
    return ToString();
}

template <class T> std::string JNumber<T>::ToString() const {
    // Floating types use their own formatters because std::to_chars without a precision gives the
    // shortest round-trip text, not a fixed number of digits.
    if constexpr (std::is_same_v<T, float>) {
        return detail::json::FloatToString(value_);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::json::DoubleToString(value_);
    } else {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters. std::to_chars adds
        // no terminator, so the returned ptr marks the end.
        char buffer[24];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value_).ptr);
    }
}

template <class T> void JNumber<T>::Write(JsonWriter& writer) const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        writer.WriteInt(value_);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        writer.WriteLong(value_);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.WriteFloat(value_);
    } else {
        writer.WriteDouble(value_);
    }
}

template <class T> bool JNumber<T>::Equals(const JToken& other) const {
    const auto* that = dynamic_cast<const JNumber<T>*>(&other);
    if (that == nullptr) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // Value equality as the host platform defines it for boxed numbers: NaN equals NaN and
        // 0.0 equals -0.0, which keeps equality reflexive for containers that search by it.
        return that->value_ == value_ || (std::isnan(that->value_) && std::isnan(value_));
    } else {
        return that->value_ == value_;
    }
}

template <class T> std::size_t JNumber<T>::GetHashCode() const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        // Going through the unsigned 32-bit type keeps a negative value from being sign-extended:
        // -1 hashes as 4294967295.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(value_));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        const auto bits = static_cast<std::uint64_t>(value_);
        // Folds both halves into 32 bits: 4294967298 has high half 1 and low half 2, so it hashes
        // as 3.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(bits) ^
                                        static_cast<std::uint32_t>(bits >> 32));
    } else {
        // Equal values must hash alike, so -0.0 and every NaN are folded first.
        T v = value_;
        // -0.0 compares equal to zero, so this replaces it with +0.0, whose bits differ in the
        // sign.
        if (v == T(0)) v = T(0);
        if (std::isnan(v)) v = std::numeric_limits<T>::quiet_NaN();
        if constexpr (std::is_same_v<T, float>) {
            return static_cast<std::size_t>(std::bit_cast<std::uint32_t>(v));
        } else {
            const auto bits = std::bit_cast<std::uint64_t>(v);
            return static_cast<std::size_t>(static_cast<std::uint32_t>(bits) ^
                                            static_cast<std::uint32_t>(bits >> 32));
        }
    }
}

// The member bodies are visible only here, so another number type needs a line here, an extern
// line in the header and a place in its static_assert.
template class JNumber<std::int32_t>;
template class JNumber<std::int64_t>;
template class JNumber<float>;
template class JNumber<double>;

} // namespace bc
