#include "engine/render/DirtyRegions.h"

#include <algorithm>

namespace bc {

namespace {

// Two regions closer than this many wasted pixels are drawn as one: a region
// of its own costs a pass over the items, which is worth about that much.
constexpr long long JOIN_SLACK = 2048;

// Drawing most of the screen in pieces costs more than drawing it whole.
bool MostOf(long long area, const PixelBox& screen) {
    return area * 4 >= screen.area() * 3;
}

} // namespace

PixelBox PixelBox::Joined(const PixelBox& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Clipped(const PixelBox& o) const {
    const PixelBox c{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return c.empty() ? PixelBox{} : c;
}

const std::vector<PixelBox>&
DirtyRegions::Compute(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                      PixelBox screen, const std::function<bool(std::size_t, std::size_t)>& same) {
    regions_.clear();
    changed_.clear();
    const std::size_t n = after.size(), m = before.size();

    // Each item's counterpart in the last frame, when it draws the same
    // pixels in the same place. Mostly it is at the same index.
    match_.assign(n, NONE);
    bool indexed = false;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = i;
        if (i >= m || before[i].key != after[i].key) {
            if (!indexed) {
                indexBefore_.clear();
                for (std::size_t k = 0; k < m; ++k)
                    indexBefore_[before[k].key] = k;
                indexed = true;
            }
            const auto it = indexBefore_.find(after[i].key);
            if (it == indexBefore_.end()) continue;
            j = it->second;
        }
        if (before[j].bounds == after[i].bounds && same(j, i)) match_[i] = j;
    }

    // Of those, the most that keep their order against each other (the
    // longest increasing run of counterparts) stay; every other item changed.
    tails_.clear();
    previous_.assign(n, NONE);
    for (std::size_t i = 0; i < n; ++i) {
        if (match_[i] == NONE) continue;
        const auto at =
            std::lower_bound(tails_.begin(), tails_.end(), match_[i],
                             [this](std::size_t tail, std::size_t value) { return match_[tail] < value; });
        if (at != tails_.begin()) previous_[i] = *(at - 1);
        if (at == tails_.end())
            tails_.push_back(i);
        else
            *at = i;
    }
    keptAfter_.assign(n, 0);
    keptBefore_.assign(m, 0);
    for (std::size_t i = tails_.empty() ? NONE : tails_.back(); i != NONE; i = previous_[i]) {
        keptAfter_[i] = 1;
        keptBefore_[match_[i]] = 1;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (keptAfter_[i] == 0) Add(after[i].bounds.Clipped(screen));
    for (std::size_t j = 0; j < m; ++j)
        if (keptBefore_[j] == 0) Add(before[j].bounds.Clipped(screen));
    if (changed_.empty()) return regions_;

    long long area = 0;
    for (const PixelBox& b : changed_)
        area += b.area();
    if (MostOf(area, screen)) {
        regions_.push_back(screen);
        return regions_;
    }
    for (const PixelBox& b : changed_) {
        regions_.push_back(b);
        JoinOverlapping();
    }
    JoinDownTo(MAX_REGIONS);
    while (TakeWholeItems(after, screen)) {
    }

    area = 0;
    for (const PixelBox& r : regions_)
        area += r.area();
    if (MostOf(area, screen)) regions_.assign(1, screen);
    return regions_;
}

void DirtyRegions::Add(PixelBox box) {
    if (!box.empty()) changed_.push_back(box);
}

// Joins the last region with any it overlaps or nearly touches, until none
// does; the others do not overlap each other already.
void DirtyRegions::JoinOverlapping() {
    PixelBox last = regions_.back();
    regions_.pop_back();
    for (std::size_t i = 0; i < regions_.size();) {
        const PixelBox both = regions_[i].Joined(last);
        if (regions_[i].Intersects(last) || both.area() <= regions_[i].area() + last.area() + JOIN_SLACK) {
            last = both;
            regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0; // the larger region may reach one looked at already
        } else {
            ++i;
        }
    }
    regions_.push_back(last);
}

// Joins the two regions whose join wastes the fewest pixels until there are
// no more than count.
void DirtyRegions::JoinDownTo(std::size_t count) {
    while (regions_.size() > count) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestWaste = -1;
        for (std::size_t i = 0; i < regions_.size(); ++i)
            for (std::size_t j = i + 1; j < regions_.size(); ++j) {
                const long long waste =
                    regions_[i].Joined(regions_[j]).area() - regions_[i].area() - regions_[j].area();
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        regions_[bestI] = regions_[bestI].Joined(regions_[bestJ]);
        regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // The join may now overlap a third region.
        std::swap(regions_[bestI], regions_.back());
        JoinOverlapping();
    }
}

// Grows each region over the whole of every whole-only item it reaches
// into; true when one grew (it may overlap another now, so they are joined
// again).
bool DirtyRegions::TakeWholeItems(const std::vector<DrawnItem>& after, PixelBox screen) {
    bool grown = false;
    for (PixelBox& r : regions_)
        for (const DrawnItem& item : after) {
            const PixelBox b = item.bounds.Clipped(screen);
            if (item.whole && r.Intersects(b) && !r.Contains(b)) {
                r = r.Joined(b);
                grown = true;
            }
        }
    if (!grown) return false;
    changed_.swap(regions_);
    regions_.clear();
    for (const PixelBox& r : changed_) {
        regions_.push_back(r);
        JoinOverlapping();
    }
    return true;
}

} // namespace bc
