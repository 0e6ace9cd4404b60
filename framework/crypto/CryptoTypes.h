#pragma once
// Byte buffers and the result type shared by the ciphers, digests and key
// resources. Nothing here raises: a failure is a value that names what went
// wrong, so a damaged save or a missing provider reaches the caller as an
// error it can log, never as a crash.

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bc {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of a text, without a copy (UTF-8 text is its own byte form).
[[nodiscard]] inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
[[nodiscard]] inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
[[nodiscard]] inline std::string ToText(ByteView bytes) {
    return std::string(AsText(bytes));
}
[[nodiscard]] inline Bytes ToBytes(std::string_view text) {
    ByteView view = AsBytes(text);
    return Bytes(view.begin(), view.end());
}

// Why an operation failed, as a sentence for the log. Never carries a key or
// an initialisation vector.
struct CryptoError {
    std::string message;
};

template <class T> class [[nodiscard]] CryptoResult {
public:
    CryptoResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    CryptoResult(CryptoError error) : state_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T& value() const& {
        assert(ok() && "CryptoResult::value() on a failure; check ok() first");
        return std::get<0>(state_);
    }
    [[nodiscard]] T&& value() && {
        assert(ok() && "CryptoResult::value() on a failure; check ok() first");
        return std::get<0>(std::move(state_));
    }
    [[nodiscard]] T value_or(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }

    // Empty on success.
    [[nodiscard]] const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, CryptoError> state_;
};

// For operations that produce nothing but may fail (writing a file).
using CryptoStatus = CryptoResult<std::monostate>;
[[nodiscard]] inline CryptoStatus CryptoOk() {
    return CryptoStatus(std::monostate{});
}

} // namespace bc
