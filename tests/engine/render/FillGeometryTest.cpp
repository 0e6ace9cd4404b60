/*
 * Checks the shapes of partly filled images as plain geometry in a unit square with y pointing up.
 * FillShape returns a fan of points for a method, an origin, a direction and an amount. Its area
 * is compared with the amount, and sample points show that the fill starts on the right side and
 * turns the right way.
 */
#include "engine/render/FillGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using Method = Image::FillMethod;

// Whether a point lies in one of the fan's triangles.
bool Covers(const FillFan& fan, Vector2 p) {
    // The cross product of b - a and q - a: positive when q lies left of the line from a to b,
    // negative when right of it, zero when on it.
    auto side = [](Vector2 a, Vector2 b, Vector2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    // The triangles share points[0]. Adding 1 to i instead of subtracting from size() matters for
    // an empty fan, where the unsigned size would wrap around.
    for (std::size_t i = 1; i + 1 < fan.points.size(); ++i) {
        const Vector2 a = fan.points[0], b = fan.points[i], c = fan.points[i + 1];
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // Mixed signs put the point outside this triangle. Equal signs count as inside for either
        // winding, and a point on an edge counts as covered.
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(FillShape, LinearFillsShowTheirAmountAsTheShareOfTheArea) {
    // In a unit square, a strip as wide as the amount has the amount as its area, so every amount
    // can be checked from both ends.
    for (const Method method : {Method::Horizontal, Method::Vertical})
        for (int origin = 0; origin < 2; ++origin)
            for (const float amount : {0.1f, 0.25f, 0.5f, 0.6f, 0.99f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(method) << " origin "
                                                << origin << " amount " << amount);
                EXPECT_NEAR(FanArea(FillShape(method, origin, true, amount)), amount, 1e-5f);
            }
}

// The area is compared only where symmetry fixes it: Radial90 at 0.5 is cut along the diagonal,
// and Radial360 at 0.125 reaches from an edge's middle to a corner, one eighth of the square.
// Between those amounts the area need not equal the amount, so only its growth is checked.
TEST(FillShape, RadialFillsShowTheirShareAtTheSymmetricAmountsAndGrowSteadily) {
    const struct {
        Method method;
        std::vector<float> exact; // amounts at which the area equals the amount
    } cases[] = {
        {Method::Radial90, {0.5f, 1.0f}},
        {Method::Radial180, {0.5f, 1.0f}},
        {Method::Radial360, {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}},
    };
    for (const auto& c : cases)
        for (int origin = 0; origin < 4; ++origin)
            for (const bool clockwise : {true, false}) {
                SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                                << origin << (clockwise ? " cw" : " ccw"));
                for (const float amount : c.exact)
                    EXPECT_NEAR(FanArea(FillShape(c.method, origin, clockwise, amount)), amount, 1e-4f)
                        << amount;
                // Starting from 0 means that 1 % must already show something. The strict
                // comparison then catches a fill that stalls or shrinks on its way, for example as
                // it passes a corner.
                float last = 0.0f;
                for (int step = 1; step <= 100; ++step) {
                    const float area =
                        FanArea(FillShape(c.method, origin, clockwise, static_cast<float>(step) / 100));
                    EXPECT_GT(area, last) << "at " << step << " %";
                    last = area;
                }
            }
}

TEST(FillShape, NothingShowsAtZeroOrNaNAndAmountsAboveOneShowTheWhole) {
    EXPECT_TRUE(FillShape(Method::Radial360, 0, true, 0.0f).points.empty());
    EXPECT_TRUE(FillShape(Method::Horizontal, 0, true, -1.0f).points.empty());
    // Comparisons with NaN are false, so a check for amount <= 0 alone would let it through.
    EXPECT_TRUE(FillShape(Method::Vertical, 0, true, std::nanf("")).points.empty());
    EXPECT_NEAR(FanArea(FillShape(Method::Radial90, 2, false, 3.0f)), 1.0f, 1e-6f);
}

TEST(FillShape, EachMethodStartsAtItsOriginAndTurnsTheRightWay) {
    const struct {
        const char* name;
        Method method;
        int origin;
        bool clockwise;
        float amount;
        // In the radial cases this point and the outside one mirror each other, so a fill that
        // turns the wrong way fails both checks.
        Vector2 inside;
        Vector2 outside;
    } cases[] = {
        {"horizontal from the left", Method::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {"horizontal from the right", Method::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {"vertical from the bottom", Method::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {"vertical from the top", Method::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // A clock face starting at six o'clock: clockwise goes to nine first.
        {"360 bottom clockwise", Method::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {"360 bottom counter-clockwise", Method::Radial360, 0, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {"360 top clockwise", Method::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"90 bottom-left clockwise", Method::Radial90, 0, true, 0.3f, {0.1f, 0.9f}, {0.9f, 0.1f}},
        {"90 bottom-left counter-clockwise", Method::Radial90, 0, false, 0.3f, {0.9f, 0.1f}, {0.1f, 0.9f}},
        {"180 bottom clockwise", Method::Radial180, 0, true, 0.3f, {0.1f, 0.3f}, {0.9f, 0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For example, 360 bottom clockwise at 0.25 fills the lower left quarter, which holds
        // (0.25, 0.25) but not (0.75, 0.25).
        const FillFan fan = FillShape(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_TRUE(Covers(fan, c.inside));
        EXPECT_FALSE(Covers(fan, c.outside));
    }
}

} // namespace
} // namespace bc::test
