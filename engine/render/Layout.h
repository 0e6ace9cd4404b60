#pragma once
// Where every object of the UI lands on the screen. No SDL here: the drawing
// backends, the pointer hit test and anything else that needs screen
// positions (focus navigation, screen fit) share this one answer.
//
// Spaces:
//   canvas units  the layout's own units; y points up, as the scene files and
//                 the animator write positions
//   screen pixels the drawing surface; (0, 0) is its top-left corner, y down
//
// Each object gets a rectangle in its own local space, with the pivot at the
// origin, and an affine map from that space to screen pixels. A child's map is
// its parent's map times the child's own placement (translation to the pivot,
// rotation, scale), so a parent's scale or rotation carries its children, and
// localScale always acts around the pivot.
//
// The root canvas covers the whole screen. Its scale is the largest one at
// which the whole reference resolution still fits (the "expand" way of
// matching a screen): on a window of the reference shape the canvas is exactly
// the reference; on a taller window it keeps the reference width and gains
// height, on a wider one it keeps the height and gains width. Content anchored
// to the centre therefore never leaves the screen, and stretched backgrounds
// fill it edge to edge (the screen-fit component adds its bars on top of
// that). Canvas::matchWidthOrHeight is not consulted.

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

#include <optional>
#include <vector>

namespace bc {

class Canvas;
class GameObject;
class World;

// An axis-aligned rectangle in canvas units, y up: (xMin, yMin) is its
// lower-left corner.
struct UiRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] float xMax() const { return xMin + width; }
    [[nodiscard]] float yMax() const { return yMin + height; }
    // Edges included, so a click on the border of two buttons lands somewhere.
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= xMin && p.x <= xMax() && p.y >= yMin && p.y <= yMax();
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// A rectangle in screen pixels: (x, y) is the top-left corner.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// p' = (a·x + c·y + tx, b·x + d·y + ty): the columns (a, b) and (c, d) are
// where the local x and y unit vectors go.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    [[nodiscard]] static Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    [[nodiscard]] static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise in a y-up space, as RectTransform::localRotation.
    [[nodiscard]] static Affine2 Rotate(float degrees);

    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after rhs: (this * rhs)(p) = this(rhs(p)).
    [[nodiscard]] Affine2 operator*(const Affine2& rhs) const;
    // None when the map collapses the plane (a scale of 0 on some axis).
    [[nodiscard]] std::optional<Affine2> Inverse() const;
    // Whether it only scales and translates, so a rectangle stays one.
    [[nodiscard]] bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

// How a root canvas covers a screen.
struct CanvasFit {
    float scale = 0.0f; // screen pixels per canvas unit
    Vector2 size{};     // the screen in canvas units
};
// A reference resolution that is not positive (bad content) counts as
// 1080 × 1920; an empty screen gives scale 0.
[[nodiscard]] CanvasFit FitCanvas(Vector2 referenceResolution, Vector2 screenSize);

// One step of the layout: the object's rectangle in its own space (pivot at
// the origin) and where its pivot sits in the parent's space, from the
// parent's rectangle (in the parent's own space).
struct RectPlacement {
    UiRect rect;
    Vector2 pivotInParent{};
};
[[nodiscard]] RectPlacement RectOf(const UiRect& parentRect, const RectTransform& rt);
// The map from the object's own space to its parent's.
[[nodiscard]] Affine2 LocalToParent(const RectPlacement& placement, const RectTransform& rt);

struct LayoutNode {
    GameObject* object = nullptr;
    UiRect rect;      // own space, canvas units
    Affine2 toScreen; // own space to screen pixels
    Canvas* rootCanvas = nullptr;
    float canvasScale = 0.0f; // the root canvas's pixels per unit (font sizes)
    int parent = -1;          // the parent's index in UiLayout::nodes(); -1 for a root canvas

    // The smallest screen rectangle holding the (maybe rotated) rectangle.
    [[nodiscard]] PixelRect Bounds() const;
};

// Every object active in the hierarchy under an enabled root canvas, in
// drawing order: root canvases by sortingOrder (equal orders in hierarchy
// order), each subtree depth first, a parent before its children, siblings in
// their order. Objects outside any canvas are not part of the UI.
class UiLayout {
public:
    [[nodiscard]] static UiLayout Compute(const World& world, Vector2 screenSize);

    [[nodiscard]] const std::vector<LayoutNode>& nodes() const { return nodes_; }
    [[nodiscard]] const LayoutNode* Find(const GameObject* object) const;
    [[nodiscard]] Vector2 screenSize() const { return screenSize_; }

private:
    void AddSubtree(GameObject& object, const LayoutNode& parent, int parentIndex);

    std::vector<LayoutNode> nodes_;
    Vector2 screenSize_{};
};

// The size of the device's screen (Screen::width, Screen::height), which
// the window keeps current.
[[nodiscard]] Vector2 ScreenSize();

// Screen bounds of one object as it is laid out now; none when it is not
// drawn (inactive, outside any canvas).
[[nodiscard]] std::optional<PixelRect> ScreenRectOf(const World& world, const GameObject& object,
                                                    Vector2 screenSize);

} // namespace bc
