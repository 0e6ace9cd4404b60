/*
 * Pool storage for names too long to sit inline: the text goes into a block, its pointer and
 * length into bytes_.
 */
#include "framework/json/JName.h"

#include "framework/json/NodePool.h"

#include <limits>
#include <stdexcept>

namespace bc {

void JName::InitHeap(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("JName: name too long");
    auto* const data = static_cast<char*>(detail::json::PoolAllocate(text.size()));
    std::memcpy(data, text.data(), text.size());
    const auto size = static_cast<std::uint32_t>(text.size());
    Clear();
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + 8, &size, sizeof size);
    bytes_[15] = static_cast<char>(HEAP);
}

// Needs the heap form. bytes_ still holds the old pointer afterwards, so callers overwrite it or
// are being destroyed.
void JName::ReleaseHeap() noexcept {
    detail::json::PoolDeallocate(const_cast<char*>(HeapData()), HeapSize());
}

} // namespace bc
