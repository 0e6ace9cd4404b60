#pragma once
// Fits the portrait interface to any screen shape. The game area keeps a
// shape between two limits, Tall (the tallest, height/width about 2.165) and
// Wide (the widest, 4/3); beyond them the rest of the screen is covered by
// edge bars, top and bottom or left and right. An optional safe-area panel
// is fitted inside the game area, clear of notches and rounded corners.
//
// Sizes are in layout units: the canvas's reference resolution (refX, refY)
// scaled to the screen by width on screens taller than the reference and by
// height on the others. The fit runs one moment after the component is
// enabled and again whenever the screen size changes (the window reports
// resizes to Screen); a size already fitted is not fitted again.
//
// The edge bars and the game area are sized along their current anchors
// (the canvas being the screen in layout units), the safe-area panel is
// centred on the game area's centre.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace bc {

// A rectangle in layout units, (x, y) its bottom-left corner.
struct LayoutRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

class ScreenFit : public Component {
public:
    static void Describe(TypeInfo<ScreenFit>& t);

    // The component that woke last; null once it is destroyed.
    static inline ScreenFit* Ins = nullptr;

    bc::Canvas* Canvas = nullptr;
    Vector2 Tall{1125.0f, 2436.0f};
    Vector2 Wide{3.0f, 4.0f};
    bool BottomMargin = true;
    GameObject* GameArea = nullptr;
    GameObject* SafeArea = nullptr;
    GameObject* LeftEdge = nullptr;
    GameObject* RightEdge = nullptr;
    GameObject* TopEdge = nullptr;
    GameObject* BottomEdge = nullptr;
    Vector2 lastSize{};

    // Whether the references and the two limits allow a fit (logged when not).
    [[nodiscard]] bool Check() const;
    // The screen in pixels (width, height).
    [[nodiscard]] static Vector2 GetMainGameViewSize();
    // The fit, for the current screen size.
    void OnRectTransformDimensionsChange();
    // The device's safe area in layout units, clipped to the game rectangle;
    // the empty rectangle at the origin when they do not meet.
    [[nodiscard]] LayoutRect CalcSafeArea(float scale, const LayoutRect& gameRect) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FitSafeArea(float scale, Vector2 gameSize);
    Vector2 seenSize_{};
};

} // namespace bc
