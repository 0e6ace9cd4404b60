/*
 * Fits the game to the shape of the window: the game area stays between a tallest and a widest
 * ratio, bars cover what is left over, and a panel is placed inside the device's safe area.
 * Enabling the component or a change of window size leads to OnRectTransformDimensionsChange,
 * which turns pixels into layout units with a single scale, sizes bars and game area, and passes
 * scale and game size to FitSafeArea. Ratios are height over width, so a larger one means a taller
 * screen.
 */
#include "presentation/ScreenFit.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace bc {

namespace {

enum class Axis { Horizontal, Vertical };

// Returns a reference so that a size can be written along a chosen axis; the const overload below
// only reads.
float& On(Vector2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
float On(const Vector2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

// The size of an object's rectangle; the canvas (or a root) is the screen in
// layout units.
Vector2 RectSize(const GameObject& object, Vector2 screen) {
    const GameObject* parent = object.parent();
    if (parent == nullptr || object.GetComponent<Canvas>() != nullptr) return screen;
    // Works upwards first: an object's size is the parent's size times the anchor span, plus
    // sizeDelta. The recursion ends at the canvas or at a root.
    const Vector2 outer = RectSize(*parent, screen);
    const RectTransform& r = object.rectTransform;
    return {outer.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
            outer.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
}

// Gives the object the size along the axis, whatever its anchors stretch.
void SetSizeWithCurrentAnchors(GameObject& object, Axis axis, float size, Vector2 screen) {
    RectTransform& r = object.rectTransform;
    const float stretch = On(r.anchorMax, axis) - On(r.anchorMin, axis);
    const float parent = object.parent() != nullptr ? On(RectSize(*object.parent(), screen), axis) : 0.0f;
    // The reverse of RectSize, solved for sizeDelta. For a height of 120 under a parent 1920 high,
    // anchors from 0 to 1 give 120 - 1920 = -1800, and anchors that coincide give 120.
    On(r.sizeDelta, axis) = size - parent * stretch;
}

std::string RectText(const ScreenRect& r) {
    char text[128];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(r.x),
                  static_cast<double>(r.y), static_cast<double>(r.width), static_cast<double>(r.height));
    return text;
}

} // namespace

void ScreenFit::Describe(TypeInfo<ScreenFit>& t) {
    t.Field("Canvas", &ScreenFit::Canvas);
    t.Field("Tall", &ScreenFit::Tall);
    t.Field("Wide", &ScreenFit::Wide);
    t.Field("BottomMargin", &ScreenFit::BottomMargin);
    t.Field("GameArea", &ScreenFit::GameArea);
    t.Field("SafeArea", &ScreenFit::SafeArea);
    t.Field("LeftEdge", &ScreenFit::LeftEdge);
    t.Field("RightEdge", &ScreenFit::RightEdge);
    t.Field("TopEdge", &ScreenFit::TopEdge);
    t.Field("BottomEdge", &ScreenFit::BottomEdge);
    t.Method("OnRectTransformDimensionsChange", &ScreenFit::OnRectTransformDimensionsChange);
}

void ScreenFit::Awake() {
    Ins = this;
}

void ScreenFit::OnDestroy() {
    // Clears the shared pointer only while it is still this object, so a newer instance keeps its
    // place.
    if (Ins == this) Ins = nullptr;
}

void ScreenFit::OnEnable() {
    // Recorded here so that Update does not take the starting size for a change.
    seenSize_ = GetMainGameViewSize();
    Invoke([this] { OnRectTransformDimensionsChange(); }, 0.0f);
}

void ScreenFit::Update() {
    // The window tells Screen about resizes; a changed size is a changed
    // canvas.
    const Vector2 size = GetMainGameViewSize();
    if (size == seenSize_) return;
    seenSize_ = size;
    OnRectTransformDimensionsChange();
}

Vector2 ScreenFit::GetMainGameViewSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool ScreenFit::Check() const {
    if (Canvas == nullptr || GameArea == nullptr || LeftEdge == nullptr || RightEdge == nullptr ||
        TopEdge == nullptr || BottomEdge == nullptr) {
        Log::Warning("ScreenFit on " + gameObject()->GetPath() +
                     ": the canvas, the game area and all four edges must be set");
        return false;
    }
    // The widths are tested first, which keeps the divisions from meeting a zero. Equal ratios
    // pass and allow just one shape.
    if (Tall.x <= 0.0f || Wide.x <= 0.0f || Tall.y / Tall.x < Wide.y / Wide.x) {
        Log::Error("ScreenFit: Tall rate < Wide rate!");
        return false;
    }
    return true;
}

void ScreenFit::OnRectTransformDimensionsChange() {
    // 1. Only a new, fittable size.
    if (!Check()) return;
    const Vector2 screen = GetMainGameViewSize();
    if (screen == lastSize) return;
    // Set only after Check has passed, so a call refused for a missing reference can succeed later
    // at the same size.
    lastSize = screen;
    Log::Info("ScreenFit: " + std::to_string(static_cast<int>(screen.x)) + " x " +
              std::to_string(static_cast<int>(screen.y)));

    // 2. Reference resolution; no bars until one is needed.
    const float w = screen.x, h = screen.y, r = h / w;
    const float refX = Canvas->referenceResolution.x, refY = Canvas->referenceResolution.y;
    // All four bars are switched off first, because a new shape may need the other pair or none.
    for (GameObject* edge : {LeftEdge, RightEdge, TopEdge, BottomEdge})
        edge->SetActive(false);

    const float tallRate = Tall.y / Tall.x;
    const float wideRate = Wide.y / Wide.x;
    float scale = 0.0f;
    Vector2 layout{}; // the screen in layout units
    Vector2 game{};
    if (r > refY / refX) {
        // 3. Taller than the reference: the width decides.
        scale = refX / w;
        // The layout width now equals the reference width and the extra height shows. With a
        // reference of 1080 x 1920, a screen of 1440 x 3200 has scale 0.75 and a layout of 1080 x
        // 2400.
        layout = {w * scale, h * scale};
        const float W = layout.x, H = layout.y;
        if (r >= tallRate) {
            // Half the surplus height goes to each side, rounded up so that no gap is left. With a
            // Tall of 1:2, the 1080 x 2400 layout gives (2400 - 2160) / 2 = 120 per bar and a game
            // of 1080 x 2160.
            const float bar = std::ceil((H - tallRate * W) * 0.5f);
            for (GameObject* edge : {TopEdge, BottomEdge}) {
                SetSizeWithCurrentAnchors(*edge, Axis::Vertical, bar, layout);
                edge->SetActive(true);
            }
            game = {W, tallRate * W};
        } else {
            game = {W, H};
        }
    } else {
        // 4. As wide as the reference or wider: the height decides.
        scale = refY / h;
        layout = {w * scale, h * scale};
        const float W = layout.x, H = layout.y;
        if (r < wideRate) {
            // The same across the width. With a Wide of 4:5, a layout of 2000 x 1920 leaves a game
            // 1920 / 1.25 = 1536 wide, and each bar is (2000 - 1536) / 2 = 232.
            const float bar = std::ceil((W - H / wideRate) * 0.5f);
            for (GameObject* edge : {LeftEdge, RightEdge}) {
                SetSizeWithCurrentAnchors(*edge, Axis::Horizontal, bar, layout);
                edge->SetActive(true);
            }
            game = {H / wideRate, H};
        } else {
            game = {W, H};
        }
    }

    // 5. The game area.
    SetSizeWithCurrentAnchors(*GameArea, Axis::Horizontal, game.x, layout);
    SetSizeWithCurrentAnchors(*GameArea, Axis::Vertical, game.y, layout);

    // 6. The safe-area panel.
    if (SafeArea != nullptr) FitSafeArea(scale, game);
}

void ScreenFit::FitSafeArea(float scale, Vector2 gameSize) {
    // Layout rectangles have their origin in the middle of the screen, so a game 1080 wide runs
    // from -540 to 540.
    const LayoutRect gameRect{-gameSize.x * 0.5f, -gameSize.y * 0.5f, gameSize.x, gameSize.y};
    const LayoutRect safe = CalcSafeArea(scale, gameRect);
    RectTransform& panel = SafeArea->rectTransform;
    panel.anchoredPosition = {safe.x + safe.width * 0.5f, safe.y + safe.height * 0.5f};
    const float refX = Canvas->referenceResolution.x, refY = Canvas->referenceResolution.y;
    const float sw = safe.width, sh = safe.height;
    // With room for the whole reference resolution the panel keeps its scale and simply grows to
    // the safe size.
    if (sw >= refX && sh >= refY) {
        panel.localScale = {1.0f, 1.0f, 1.0f};
        panel.sizeDelta = {sw, sh};
        return;
    }
    // Otherwise the tighter axis sets one scale for both, and the other axis is enlarged to make
    // up for it. A safe area of 1080 x 1800 against 1080 x 1920 gives b = 0.9375 and a panel of
    // 1152 x 1920, which covers 1080 x 1800 once scaled. The tests for 0 prevent a division by
    // zero when the safe area is empty.
    const float a = sw / refX, b = sh / refY;
    if (a < b) {
        panel.localScale = {a, a, 1.0f};
        panel.sizeDelta = {refX, a > 0.0f ? sh / a : refY};
    } else {
        panel.localScale = {b, b, 1.0f};
        panel.sizeDelta = {b > 0.0f ? sw / b : refX, refY};
    }
}

LayoutRect ScreenFit::CalcSafeArea(float scale, const LayoutRect& gameRect) const {
    ScreenRect safe = Screen::safeArea();
    Log::Info("SafeArea: " + RectText(safe));
    // Without a bottom margin the lower inset is given back while the top edge stays: y 34 with
    // height 2300 becomes y 0 with height 2334.
    if (!BottomMargin && safe.y > 0.0f) {
        safe.height += safe.y;
        safe.y = 0.0f;
    }
    const Vector2 screen = GetMainGameViewSize();
    // Moves the origin from the screen's corner to its middle and then scales, so that the pixels
    // can be compared with gameRect.
    const LayoutRect area{(safe.x - screen.x * 0.5f) * scale, (safe.y - screen.y * 0.5f) * scale,
                          safe.width * scale, safe.height * scale};
    const float left = std::max(area.x, gameRect.x);
    const float bottom = std::max(area.y, gameRect.y);
    const float right = std::min(area.x + area.width, gameRect.x + gameRect.width);
    const float top = std::min(area.y + area.height, gameRect.y + gameRect.height);
    // The two rectangles do not overlap, and going on would give a width or height of zero or
    // less.
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

} // namespace bc
