#pragma once
// Which parts of the screen a frame has to draw again, when the pixels of the
// last frame are still there. No SDL here: the renderer describes what each
// frame draws as items (one per graphic: a key, the pixels it may touch, and
// whether it draws as it did), and this works out the regions.
//
// A pixel is drawn again when the items over it, in their order, are not the
// same items drawing the same way as in the last frame. So the regions cover
// the bounds of every item that appeared, went, moved or changed (before and
// after), and of the items whose order against the others changed; an item
// kept in place and in order is drawn again only where a region crosses it.
// A frame that changes nothing has no regions.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace bc {

// A rectangle of whole screen pixels: [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] long long area() const {
        return empty() ? 0 : static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0);
    }
    [[nodiscard]] bool Intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    [[nodiscard]] bool Contains(const PixelBox& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    // The smallest box holding both (an empty box adds nothing).
    [[nodiscard]] PixelBox Joined(const PixelBox& o) const;
    [[nodiscard]] PixelBox Clipped(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct DrawnItem {
    const void* key = nullptr; // what draws it (a graphic); at most once a frame
    PixelBox bounds;           // every pixel it may touch
    // Drawn only whole: its pixels would differ where a clip cut it (SDL's
    // triangles, scaled copies), so a region that reaches into it takes all
    // of it.
    bool whole = false;
};

class DirtyRegions {
public:
    // At most this many regions; more are joined.
    static constexpr std::size_t MAX_REGIONS = 8;

    // The regions of the screen to draw again, going from the items of the
    // last frame to this frame's. same(b, a) tells whether before[b] and
    // after[a], of one key, draw the same pixels where they are. The regions
    // lie inside the screen, do not overlap, and cover the whole screen when
    // redrawing all of it costs about as much.
    const std::vector<PixelBox>& Compute(const std::vector<DrawnItem>& before,
                                         const std::vector<DrawnItem>& after, PixelBox screen,
                                         const std::function<bool(std::size_t, std::size_t)>& same);

private:
    void Add(PixelBox box);
    void JoinOverlapping();
    void JoinDownTo(std::size_t count);
    bool TakeWholeItems(const std::vector<DrawnItem>& after, PixelBox screen);

    std::vector<PixelBox> regions_;
    std::vector<PixelBox> changed_;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::vector<std::size_t> match_;    // per item after: its unchanged item before, or NONE
    std::vector<std::size_t> tails_;    // for the longest run of items kept in order
    std::vector<std::size_t> previous_; // back links of that run
    std::vector<char> keptAfter_;       // per item after: kept as it was
    std::vector<char> keptBefore_;
    std::unordered_map<const void*, std::size_t> indexBefore_;
};

} // namespace bc
