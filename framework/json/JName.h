#pragma once
// JName: the text of a member name, in 16 bytes. Names of up to 15 bytes (nearly all of them) are
// held inline; longer ones in a pool block. Every node and every object member carries one, so
// their size counts: a std::string would take twice the room.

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
    JName(const JName& other) : JName(other.view()) {}
    JName(JName&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.Clear();
    }
    JName& operator=(const JName& other) {
        if (this != &other) assign(other.view());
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

    friend bool operator==(const JName& a, const JName& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const JName& a, std::string_view b) noexcept { return a.view() == b; }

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
    void Clear() noexcept {
        bytes_[0] = '\0';
        bytes_[15] = 0;
    }
    // Names are short: two overlapping word copies beat a call to memcpy.
    void InitInline(std::string_view text) noexcept {
        const char* const from = text.data();
        const std::size_t size = text.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (size >= 8) {
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + size - 8, 8);
            std::memcpy(bytes_, &head, 8);
            std::memcpy(bytes_ + size - 8, &tail, 8);
        } else if (size >= 4) {
            std::uint32_t h;
            std::uint32_t t;
            std::memcpy(&h, from, 4);
            std::memcpy(&t, from + size - 4, 4);
            std::memcpy(bytes_, &h, 4);
            std::memcpy(bytes_ + size - 4, &t, 4);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                bytes_[i] = from[i];
        }
        bytes_[15] = static_cast<char>(size);
    }
    void InitHeap(std::string_view text);
    void Release() noexcept {
        if (!IsInline()) ReleaseHeap();
    }
    void ReleaseHeap() noexcept;

    // Inline: the text, its length in the last byte. Heap: pointer, 32-bit length, HEAP last.
    char bytes_[16];
};

} // namespace bc
