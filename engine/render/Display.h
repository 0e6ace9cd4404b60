#pragma once
// The surface the UI is laid out on: its size in pixels and its safe area.
// The window keeps it current (start, resize); a headless world keeps the
// default portrait 540 × 960, so hit tests and screenshots mean the same
// thing with and without a window. Whoever needs to react to a new size (the
// device's screen facts, the screen-fit component) listens here.
//
//   auto& display = world.Service<Display>();
//   display.AddResizeListener([](int w, int h) { ... });

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Layout.h"

namespace bc {

class Display : public WorldService {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    explicit Display(World& /*world*/) {}

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // A new size tells the listeners (in the order they were added) when it
    // differs from the old one. Sizes below 1 (a minimised window) are kept
    // as they are: the layout then draws nothing and hits nothing.
    void SetSize(int width, int height);

    // The part of the surface free of notches and rounded corners, in pixels
    // from the top-left. Desktop windows have none of those, so by default it
    // is the whole surface and follows its size; a set area (a device profile,
    // a test) stays until ClearSafeArea.
    [[nodiscard]] ScreenRect safeArea() const;
    void SetSafeArea(ScreenRect area) { safeArea_ = area; hasSafeArea_ = true; }
    void ClearSafeArea() { hasSafeArea_ = false; }

    using ResizeListener = std::function<void(int width, int height)>;
    int AddResizeListener(ResizeListener listener);
    void RemoveResizeListener(int id);

private:
    int width_ = DEFAULT_WIDTH;
    int height_ = DEFAULT_HEIGHT;
    ScreenRect safeArea_{};
    bool hasSafeArea_ = false;
    std::vector<std::pair<int, ResizeListener>> listeners_;
    int nextId_ = 1;
};

} // namespace bc
