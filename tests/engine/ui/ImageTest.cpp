/*
 * Checks that an image brings out-of-range fill settings into range: the amount is clamped to 0 to
 * 1 when set, the origin is resolved when asked for.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <limits>

namespace bc::test {
namespace {

TEST(Image, FillAmountIsClampedAndNaNBecomesZero) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float given;
        float kept;
    } cases[] = {
        {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
        {1.5f, 1.0f},   {inf, 1.0f},  {-inf, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        Image image;
        image.SetFillAmount(c.given);
        // NaN equals nothing, itself included, so this fails if a NaN input is stored as it came.
        EXPECT_EQ(image.fillAmount(), c.kept) << c.given;
    }
}

TEST(Image, FillStartsFull) {
    EXPECT_EQ(Image().fillAmount(), 1.0f);
}

TEST(Image, FillOriginIsBroughtIntoTheMethodsRange) {
    const struct {
        Image::FillMethod method;
        int origin;
        int resolved;
    } cases[] = {
        {Image::FillMethod::Horizontal, 1, 1}, {Image::FillMethod::Horizontal, 3, 1},
        {Image::FillMethod::Vertical, 2, 0},   {Image::FillMethod::Radial360, 3, 3},
        {Image::FillMethod::Radial90, 5, 1},   {Image::FillMethod::Radial180, -1, 3},
    };
    for (const auto& c : cases) {
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        // Origins wrap around: Horizontal has two, so 3 becomes 3 mod 2 = 1. Radial180 turns -1
        // into 3, where a plain -1 % 4 would leave -1.
        EXPECT_EQ(image.ResolvedFillOrigin(), c.resolved) << static_cast<int>(c.method) << " " << c.origin;
    }
}

} // namespace
} // namespace bc::test
