/*
 * Feeds pairs of frames, given as lists of drawn items, to DirtyRegions and checks the boxes it
 * reports for redrawing. Regions turns the test's lists into DrawnItem lists and answers content
 * comparisons from plain numbers. The results are judged by area: changed places must be covered
 * in full and distant unchanged ones not at all.
 */
#include "engine/render/DirtyRegions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

// Boxes are given by two corners, not by corner and size: {100, 100, 200, 200} is 100 pixels wide.
const PixelBox SCREEN{0, 0, 540, 960};

// Items of a frame as the renderer would give them, with what they draw
// reduced to a number.
struct Drawn {
    // Stands in for an object's address: Items casts it to a pointer, so the same key in two
    // frames means the same object.
    int key;
    PixelBox bounds;
    int content = 0;
    // When a change touches such an item, its full bounds have to be redrawn and not just the
    // touched part.
    bool whole = false;
};

class Regions {
public:
    // The result is passed on by reference, so it must be read while this object lives; the tests
    // also finish with each result before they call again.
    const std::vector<PixelBox>& Between(const std::vector<Drawn>& before, const std::vector<Drawn>& after) {
        before_ = Items(before);
        after_ = Items(after);
        // The callback receives one index into each list. Items keeps order and length, so the
        // same indices fit the Drawn lists.
        return diff_.Compute(before_, after_, SCREEN, [&](std::size_t b, std::size_t a) {
            return before[b].content == after[a].content;
        });
    }

private:
    static std::vector<DrawnItem> Items(const std::vector<Drawn>& drawn) {
        std::vector<DrawnItem> items;
        for (const Drawn& d : drawn)
            items.push_back(DrawnItem{reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.key)),
                                      d.bounds, d.whole});
        return items;
    }
    DirtyRegions diff_;
    std::vector<DrawnItem> before_, after_;
};

// Adds up the overlap of each region with the box. The sum is the covered area only if the regions
// do not overlap each other, so callers run ExpectWellFormed first.
long long CoveredArea(const std::vector<PixelBox>& regions, const PixelBox& box) {
    long long area = 0;
    for (const PixelBox& r : regions)
        area += r.Clipped(box).area();
    return area;
}

long long TotalArea(const std::vector<PixelBox>& regions) {
    long long area = 0;
    for (const PixelBox& r : regions)
        area += r.area();
    return area;
}

// What every answer must be: inside the screen, not overlapping, few.
void ExpectWellFormed(const std::vector<PixelBox>& regions) {
    EXPECT_LE(regions.size(), DirtyRegions::MAX_REGIONS);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        EXPECT_FALSE(regions[i].empty());
        EXPECT_TRUE(SCREEN.Contains(regions[i]));
        for (std::size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(regions[i].Intersects(regions[j])) << i << " and " << j << " overlap";
    }
}

// A screen of a backdrop, two overlapping boxes, a box far off, and an item
// that is drawn only whole.
const std::vector<Drawn> BASE{
    {1, SCREEN},
    {2, {100, 100, 200, 200}},
    {3, {150, 150, 250, 250}},
    {4, {400, 800, 450, 850}},
    {5, {300, 300, 500, 500}, 0, true},
};

TEST(DirtyRegions, AFrameThatChangesNothingHasNoRegions) {
    Regions regions;
    EXPECT_TRUE(regions.Between(BASE, BASE).empty());
    EXPECT_TRUE(regions.Between({}, {}).empty());
}

TEST(DirtyRegions, EachChangeIsCoveredBeforeAndAfterAndLittleElse) {
    // Every case edits a fresh copy of BASE, so it differs from the frame before by that edit
    // alone.
    const auto with = [](auto change) {
        std::vector<Drawn> after = BASE;
        change(after);
        return after;
    };
    const struct {
        const char* what;
        std::vector<Drawn> after;
        // Must be covered completely, as far as they lie on the screen.
        std::vector<PixelBox> covered;
        // Must not share a single pixel with the regions.
        std::vector<PixelBox> untouched;
    } cases[] = {
        {"a box moves",
         with([](auto& a) {
             a[1].bounds = {110, 100, 210, 200};
         }),
         {{100, 100, 210, 200}},
         {BASE[3].bounds, BASE[4].bounds}},
        {"a box goes", with([](auto& a) { a.erase(a.begin() + 1); }), {BASE[1].bounds}, {BASE[3].bounds}},
        {"a box comes",
         with([](auto& a) {
             a.push_back({6, {10, 10, 20, 20}});
         }),
         {{10, 10, 20, 20}},
         {BASE[1].bounds, BASE[3].bounds}},
        {"a box draws differently in place (colour, alpha, text, sprite)",
         with([](auto& a) { a[2].content = 1; }),
         {BASE[2].bounds},
         {BASE[3].bounds}},
        {"two overlapping boxes swap their order",
         with([](auto& a) { std::swap(a[1], a[2]); }),
         {{150, 150, 200, 200}},
         {BASE[3].bounds}},
        {"a box moves half into the whole-only item, which is taken whole",
         with([](auto& a) {
             // Overlaps item 5 only from (300, 480) to (320, 500), yet all of its 200 by 200
             // pixels have to be covered.
             a[3].bounds = {280, 480, 320, 520};
         }),
         {BASE[3].bounds, {280, 480, 320, 520}, BASE[4].bounds},
         {BASE[1].bounds}},
        {"a box off the screen moves on it",
         with([](auto& a) {
             // Sticks out past the right and bottom edges, so only the 20 by 20 pixels up to the
             // screen's corner count.
             a[3].bounds = {520, 940, 600, 1000};
         }),
         {BASE[3].bounds, {520, 940, 540, 960}},
         {BASE[4].bounds}},
    };
    // One object serves all cases, so nothing left over from one comparison may show in the next.
    Regions regions;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelBox>& found = regions.Between(BASE, c.after);
        ExpectWellFormed(found);
        ASSERT_FALSE(found.empty());
        for (const PixelBox& box : c.covered)
            EXPECT_EQ(CoveredArea(found, box), box.Clipped(SCREEN).area());
        for (const PixelBox& box : c.untouched)
            EXPECT_EQ(CoveredArea(found, box), 0);
        // The limit is 129,600 of 518,400 pixels. The whole-only case needs the most: 40,000 for
        // the item, 2,500 for the old place and 1,200 for the part of the new place outside the
        // item. That leaves room for loose joining, but not for redrawing the whole screen.
        EXPECT_LT(TotalArea(found), SCREEN.area() / 4);
    }
}

TEST(DirtyRegions, ManyScatteredChangesAreJoinedIntoAFewRegionsCoveringThemAll) {
    std::vector<Drawn> before{{1, SCREEN}}, after{{1, SCREEN}};
    std::vector<PixelBox> moved;
    for (int i = 0; i < 40; ++i) {
        // Lays out 5 columns and 8 rows: i = 7 is column 2, row 1, so x = 220 and y = 125. The
        // steps of 105 and 115 keep the 22 by 20 pixel moves apart, and the last one ends at (452,
        // 835), inside the screen.
        const int x = 10 + (i % 5) * 105, y = 10 + (i / 5) * 115;
        before.push_back({10 + i, {x, y, x + 20, y + 20}});
        after.push_back({10 + i, {x + 2, y, x + 22, y + 20}});
        moved.push_back({x, y, x + 22, y + 20});
    }
    Regions regions;
    const std::vector<PixelBox>& found = regions.Between(before, after);
    ExpectWellFormed(found);
    // Only full cover is asked for, as joined regions may take in unchanged space between the
    // moves.
    for (const PixelBox& box : moved)
        EXPECT_EQ(CoveredArea(found, box), box.area());
}

TEST(DirtyRegions, ChangesOverMostOfTheScreenRedrawItWhole) {
    std::vector<Drawn> after = BASE;
    after[0].content = 1; // the backdrop changes colour
    Regions regions;
    EXPECT_EQ(regions.Between(BASE, after), std::vector<PixelBox>{SCREEN});
    // A first frame: everything comes.
    EXPECT_EQ(regions.Between({}, BASE), std::vector<PixelBox>{SCREEN});
}

} // namespace
} // namespace bc::test
