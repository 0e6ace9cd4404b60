#pragma once
// JName: the text of a member name, in 16 bytes. Names of up to 15 bytes (nearly all of them) are
// held inline; longer ones in a pool block. Every node and every object member carries one, so
// their size counts: a std::string would take twice the room.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bc {

class JName {
public:
    static constexpr std::size_t INLINE_CAPACITY = 15;

    JName() noexcept { Clear(); }
    explicit JName(std::string_view text) {
        if (text.size() <= INLINE_CAPACITY) {
            InitInline(text);
        } else {
            InitHeap(text);
        }
    }
    JName(const JName& other) {
        if (other.IsInline()) {
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        } else {
            InitHeap(other.view());
        }
    }
    JName(JName&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.Clear();
    }
    JName& operator=(const JName& other) {
        if (this == &other) return *this;
        if (other.IsInline()) {
            Release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        } else {
            *this = JName(other);
        }
        return *this;
    }
    JName& operator=(JName&& other) noexcept {
        if (this != &other) {
            Release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.Clear();
        }
        return *this;
    }
    ~JName() { Release(); }

    void assign(std::string_view text) {
        if (IsInline() && text.size() <= INLINE_CAPACITY) {
            // In place: InitInline reads all of `text` before it writes, so `text` may be our own
            // bytes. A name built where it is kept is also not stored in two halves and then read
            // whole right away, a load the processor cannot serve from its pending stores.
            InitInline(text);
            return;
        }
        JName replacement(text); // first, as `text` may be our own bytes
        *this = std::move(replacement);
    }

    [[nodiscard]] std::string_view view() const noexcept {
        if (IsInline()) return {bytes_, InlineSize()};
        return {HeapData(), HeapSize()};
    }
    operator std::string_view() const noexcept { return view(); }
    [[nodiscard]] std::string str() const { return std::string(view()); }
    [[nodiscard]] std::size_t size() const noexcept { return IsInline() ? InlineSize() : HeapSize(); }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }

    /// Inline names are held in one canonical form (zeros after the text), so equal short names
    /// have equal bytes and most comparisons are two word compares.
    friend bool operator==(const JName& a, const JName& b) noexcept {
        std::uint64_t aw[2];
        std::uint64_t bw[2];
        std::memcpy(aw, a.bytes_, sizeof aw);
        std::memcpy(bw, b.bytes_, sizeof bw);
        if (aw[0] == bw[0] && aw[1] == bw[1]) return true;
        // Different bytes are different text unless both are held in pool blocks.
        return !a.IsInline() && !b.IsInline() && a.view() == b.view();
    }
    friend bool operator==(const JName& a, std::string_view b) noexcept { return a.view() == b; }

    /// A word that equal names share (unequal ones rarely), at the cost of a few instructions.
    [[nodiscard]] std::uint64_t Fingerprint() const noexcept {
        std::uint64_t words[2];
        if (IsInline()) {
            std::memcpy(words, bytes_, sizeof words);
        } else {
            // At least 16 bytes of text: the first and the last eight.
            const char* const data = HeapData();
            const std::size_t size = HeapSize();
            std::memcpy(&words[0], data, 8);
            std::memcpy(&words[1], data + size - 8, 8);
            words[1] ^= size;
        }
        return (words[0] ^ words[1] * 0x9E3779B97F4A7C15ULL) * 0xC2B2AE3D27D4EB4FULL;
    }

private:
    static constexpr unsigned char HEAP = 0xFF;

    [[nodiscard]] bool IsInline() const noexcept { return static_cast<unsigned char>(bytes_[15]) != HEAP; }
    [[nodiscard]] std::size_t InlineSize() const noexcept { return static_cast<unsigned char>(bytes_[15]); }
    [[nodiscard]] const char* HeapData() const noexcept {
        const char* data;
        std::memcpy(&data, bytes_, sizeof data);
        return data;
    }
    [[nodiscard]] std::size_t HeapSize() const noexcept {
        std::uint32_t size;
        std::memcpy(&size, bytes_ + 8, sizeof size);
        return size;
    }
    void Clear() noexcept { std::memset(bytes_, 0, sizeof bytes_); }
    // Names are short: the two words are put together from overlapping loads, which beats a call
    // to memcpy, and the bytes after the text come out as zeros.
    void InitInline(std::string_view text) noexcept {
        const char* const from = text.data();
        const std::size_t size = text.size();
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            if (size >= 8) {
                std::memcpy(&low, from, 8);
                if (size > 8) {
                    // The last eight bytes, shifted down so that only those past the first word stay.
                    std::memcpy(&high, from + size - 8, 8);
                    high >>= (16 - size) * 8;
                }
            } else if (size >= 4) {
                std::uint32_t head;
                std::uint32_t tail;
                std::memcpy(&head, from, 4);
                std::memcpy(&tail, from + size - 4, 4);
                low = head | std::uint64_t{tail} << (size - 4) * 8;
            } else if (size > 0) {
                const auto byte = [from](std::size_t i) {
                    return std::uint64_t{static_cast<unsigned char>(from[i])} << i * 8;
                };
                low = byte(0) | byte(size / 2) | byte(size - 1);
            }
            high |= std::uint64_t{size} << 56;
            std::memcpy(bytes_, &low, 8);
            std::memcpy(bytes_ + 8, &high, 8);
        } else {
            char bytes[sizeof bytes_] = {};
            std::memcpy(bytes, from, size);
            bytes[15] = static_cast<char>(size);
            std::memcpy(bytes_, bytes, sizeof bytes_);
        }
    }
    void InitHeap(std::string_view text);
    void Release() noexcept {
        if (!IsInline()) ReleaseHeap();
    }
    void ReleaseHeap() noexcept;

    // Inline: the text, zeros, its length in the last byte. Heap: pointer, 32-bit length, zeros,
    // HEAP last.
    char bytes_[16];
};

} // namespace bc
