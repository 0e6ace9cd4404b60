#include "shell/hub/Callback.h"

#include <atomic>

namespace bc::detail {

std::uint64_t NextCallbackSerial() noexcept {
    // Atomic although the hub is main-thread only: handlers may well be built on a loader thread.
    static std::atomic<std::uint64_t> serial{0};
    return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace bc::detail
