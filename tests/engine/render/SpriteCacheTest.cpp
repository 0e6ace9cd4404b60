/*
 * Checks the rounding of sprite sizes to a few shared sizes, and the drawing of a sprite loaded
 * from a PNG file.
 */
#include "engine/render/SpriteCache.h"

#include "engine/io/Paths.h"
#include "engine/render/SdlContext.h"
#include "tests/engine/render/RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>

namespace bc::test {
namespace {

TEST(SpriteCacheBucket, NeverSmallerAtMostAnEighthLargerAndFewSizesPerOctave) {
    int last = 0;
    int distinct = 0;
    for (int n = 1; n <= 4096; ++n) {
        const int b = SpriteCache::Bucket(n);
        EXPECT_GE(b, n);
        // For n = 100 the result may lie between 100 and 113.
        EXPECT_LE(b, n + n / 8 + 1) << n;
        // Results must not fall as n grows; the count of distinct sizes relies on it, since it
        // counts changes from the last value.
        EXPECT_GE(b, last) << n;
        if (b != last) ++distinct;
        last = b;
    }
    // Eight sizes an octave above the first few pixels, not one per pixel.
    EXPECT_LT(distinct, 8 + 8 * 10);
}

using PngSprites = RenderTest;

TEST_F(PngSprites, APngSpriteIsStretchedOverItsRectangle) {
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("bc-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Sprites");
    {
        auto sdl = SdlLibraries::Acquire(false);
        ASSERT_TRUE(sdl) << SdlLibraries::lastError();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (assets / "Sprites" / "Green.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    Paths::SetAssetsDirectory(assets);
    AddImage(Place(canvas, "Picture", {200, 200}), WHITE)->sprite = "Sprites/Green";
    Draw();
    // The sprite file is read while drawing, so the folder may go only after Draw; the checks
    // below need just the finished frame.
    std::filesystem::remove_all(assets);
    EXPECT_TRUE(IsGreen(At(270, 480)));
    // The 8 × 4 picture loses its shape and fills all 100 × 100 pixels; 400 allows about one row
    // of pixels along each edge.
    EXPECT_NEAR(CountAll(IsGreen), 100 * 100, 400);
}

} // namespace
} // namespace bc::test
