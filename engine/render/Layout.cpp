/*
 * Computes the place of each active UI object on the screen. Compute gathers the root canvases of
 * the loaded scenes, sorts them, fits each to the screen and lets AddSubtree descend through the
 * children. Each step turns the parent's rectangle into the child's and multiplies the child's
 * placement onto the parent's map, so parents must be finished first. The resulting node order is
 * the drawing order.
 */
#include "engine/render/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bc {

Affine2 Affine2::Rotate(float degrees) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(r));
    const auto sn = static_cast<float>(std::sin(r));
    // The columns are the turned unit vectors: at 90° local (1, 0) goes to (0, 1), and (0, 1) to
    // (−1, 0).
    return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

Affine2 Affine2::operator*(const Affine2& r) const {
    // The right map's translation passes through this map's linear part before this translation is
    // added, which is why the order of the factors matters.
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A negative determinant is fine: the canvas map flips y and so has one.
    if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part is inverted. For x' = 2x + 10 this gives x =
    // 0.5x' − 5.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

CanvasFit FitCanvas(Vector2 referenceResolution, Vector2 screenSize) {
    Vector2 ref = referenceResolution;
    // Written as !(x > 0) so that NaN is caught along with zero and negatives.
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f) || !std::isfinite(ref.x) || !std::isfinite(ref.y))
        ref = {1080.0f, 1920.0f};
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return {0.0f, ref};
    // The smaller ratio lets both sides fit. A 1080 × 1920 reference on a 540 × 1200 screen gives
    // min(0.5, 0.625) = 0.5, and so a canvas of 1080 × 2400 units.
    const float scale = std::min(screenSize.x / ref.x, screenSize.y / ref.y);
    return {scale, {screenSize.x / scale, screenSize.y / scale}};
}

RectPlacement RectOf(const UiRect& parent, const RectTransform& rt) {
    const float minX = parent.xMin + rt.anchorMin.x * parent.width;
    const float minY = parent.yMin + rt.anchorMin.y * parent.height;
    const float spanX = (rt.anchorMax.x - rt.anchorMin.x) * parent.width;
    const float spanY = (rt.anchorMax.y - rt.anchorMin.y) * parent.height;
    // With both anchors equal the span is 0 and sizeDelta is the size itself. With anchors 0 and 1
    // in a parent 1000 wide, a sizeDelta of −100 leaves 900; a pivot of 0.5 then puts xMin at
    // −450.
    const float w = spanX + rt.sizeDelta.x;
    const float h = spanY + rt.sizeDelta.y;
    // anchoredPosition is the pivot's offset from the point of the anchor
    // rectangle at the pivot's own fractions.
    const Vector2 pivot{minX + spanX * rt.pivot.x + rt.anchoredPosition.x,
                        minY + spanY * rt.pivot.y + rt.anchoredPosition.y};
    return {UiRect{-rt.pivot.x * w, -rt.pivot.y * h, w, h}, pivot};
}

Affine2 LocalToParent(const RectPlacement& placement, const RectTransform& rt) {
    // Read right to left: a point is scaled, then rotated, then moved to the pivot. Another order
    // would let the scale act on the rotated axes or on the offset.
    Affine2 m = Affine2::Translate(placement.pivotInParent.x, placement.pivotInParent.y);
    if (rt.localRotation != 0.0f) m = m * Affine2::Rotate(rt.localRotation);
    return m * Affine2::Scale(rt.localScale.x, rt.localScale.y);
}

PixelRect LayoutNode::Bounds() const {
    // All four corners are mapped, since a rotation can make any of them the extreme one and the y
    // flip swaps top and bottom.
    const Vector2 corners[4] = {
        toScreen.Apply({rect.xMin, rect.yMin}), toScreen.Apply({rect.xMax(), rect.yMin}),
        toScreen.Apply({rect.xMax(), rect.yMax()}), toScreen.Apply({rect.xMin, rect.yMax()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// The root canvases at or under an object, in hierarchy order: the topmost
// canvas of each branch, when it is live. Nothing under a canvas is a root.
void CollectRootCanvases(GameObject& o, std::vector<Canvas*>& roots) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = o.GetComponent<Canvas>()) {
        if (c->isActiveAndEnabled()) roots.push_back(c);
        // This also applies to a disabled canvas: its whole branch is left out, even if an enabled
        // canvas is nested in it.
        return;
    }
    for (const auto& child : o.children())
        CollectRootCanvases(*child, roots);
}

} // namespace

UiLayout UiLayout::Compute(const World& world, Vector2 screenSize) {
    UiLayout layout;
    layout.screenSize_ = screenSize;
    std::vector<Canvas*> roots;
    for (Scene* scene : world.LoadedScenes())
        for (const auto& o : scene->roots())
            CollectRootCanvases(*o, roots);
    // The stable sort keeps canvases of equal sortingOrder in the order they were collected.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* l, const Canvas* r) { return l->sortingOrder < r->sortingOrder; });
    for (Canvas* canvas : roots) {
        const CanvasFit fit = FitCanvas(canvas->referenceResolution, screenSize);
        if (fit.scale <= 0.0f) continue;
        // The root's rectangle is the screen, centred on its own pivot; the
        // canvas object's RectTransform does not place it.
        LayoutNode root;
        root.object = canvas->gameObject();
        root.rect = UiRect{-fit.size.x / 2.0f, -fit.size.y / 2.0f, fit.size.x, fit.size.y};
        // The negative y scale turns y up into y down. On a 1080 × 1920 screen at scale 1, the
        // top-left (−540, 960) lands on (0, 0).
        root.toScreen = Affine2::Translate(screenSize.x / 2.0f, screenSize.y / 2.0f) *
                        Affine2::Scale(fit.scale, -fit.scale);
        root.rootCanvas = canvas;
        root.canvasScale = fit.scale;
        layout.nodes_.push_back(root);
        // The node is passed as the local copy, not as a reference into nodes_, because the
        // recursion appends to that vector and may move its storage. Children refer to their
        // parent by index for the same reason.
        layout.AddSubtree(*canvas->gameObject(), root, static_cast<int>(layout.nodes_.size()) - 1);
    }
    return layout;
}

void UiLayout::AddSubtree(GameObject& object, const LayoutNode& parent, int parentIndex) {
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        const RectTransform& rt = child->rectTransform;
        const RectPlacement placement = RectOf(parent.rect, rt);
        LayoutNode node;
        node.object = child.get();
        node.rect = placement.rect;
        node.toScreen = parent.toScreen * LocalToParent(placement, rt);
        node.rootCanvas = parent.rootCanvas;
        node.canvasScale = parent.canvasScale;
        node.parent = parentIndex;
        nodes_.push_back(node);
        AddSubtree(*child, node, static_cast<int>(nodes_.size()) - 1);
    }
}

// A linear search; the pointer returned points into this layout and is valid no longer than it.
const LayoutNode* UiLayout::Find(const GameObject* object) const {
    for (const LayoutNode& n : nodes_)
        if (n.object == object) return &n;
    return nullptr;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::optional<PixelRect> ScreenRectOf(const World& world, const GameObject& object, Vector2 screenSize) {
    // Lays out the whole world for one object. Callers with many objects can compute one layout
    // and use Find and Bounds.
    const UiLayout layout = UiLayout::Compute(world, screenSize);
    if (const LayoutNode* n = layout.Find(&object)) return n->Bounds();
    return std::nullopt;
}

} // namespace bc
