#pragma once
// JInt, JLong, JFloat, JDouble: the four number nodes. They share the Number tag but are distinct
// classes, and equality keeps them apart (JInt 1 is not JLong 1), because the reader's choice of
// class records how the number was written.
//
// Every number read converts: fractions truncate toward zero, 64-bit integers read as 32 bits keep
// their low 32 bits, out-of-range fractions saturate (NaN reads as 0).

#include "framework/json/JValue.h"

#include <cstdint>
#include <type_traits>

namespace bc {

template <class T> class JNumber final : public JValue {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double>);

public:
    explicit JNumber(T value) noexcept : JValue(JType::Number), value_(value) {}

    [[nodiscard]] T value() const noexcept { return value_; }
    [[nodiscard]] JPrimitive Value() const override { return value_; }

    [[nodiscard]] std::optional<std::int32_t> GetInt() const override;
    [[nodiscard]] std::optional<std::int64_t> GetLong() const override;
    [[nodiscard]] std::optional<float> GetFloat() const override;
    [[nodiscard]] std::optional<double> GetDouble() const override;
    /// The number's own text, whatever the default.
    [[nodiscard]] std::string OptString(std::string def) const override;

    /// Plain decimal for integers; the general form (7 or 15 digits) for floats and doubles.
    [[nodiscard]] std::string ToString() const override;
    void Write(JsonWriter& writer) const override;
    [[nodiscard]] bool Equals(const JToken& other) const override;
    [[nodiscard]] std::size_t GetHashCode() const override;

private:
    T value_;
};

extern template class JNumber<std::int32_t>;
extern template class JNumber<std::int64_t>;
extern template class JNumber<float>;
extern template class JNumber<double>;

} // namespace bc
