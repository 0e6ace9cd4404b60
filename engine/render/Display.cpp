/*
 * Stores the surface size and reports each change to the listeners, kept in the order added under
 * ids counted up from 1.
 */
#include "engine/render/Display.h"

#include <algorithm>

namespace bc {

void Display::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // Listeners may add or remove listeners: call over a copy.
    const auto listeners = listeners_;
    // A listener removed by an earlier one still gets this call.
    for (const auto& [id, fn] : listeners) fn(width, height);
}

ScreenRect Display::safeArea() const {
    if (hasSafeArea_) return safeArea_;
    return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

int Display::AddResizeListener(ResizeListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Display::RemoveResizeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace bc
