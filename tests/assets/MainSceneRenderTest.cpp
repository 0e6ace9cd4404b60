// The main scene as the player first sees it, drawn offscreen at the
// window's default size: the art is there, not just the labels.
#include "app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Layout.h"
#include "engine/render/Offscreen.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace bc {
namespace {

class MainSceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.assetsDir = BC_TEST_ASSETS_DIR;
        RegisterAllTypes();
        world_ = std::make_unique<World>(MakeWorldOptions(options));
        PrepareWorld(*world_);
        std::string error;
        ASSERT_TRUE(world_->sceneManager().LoadSceneNow(FirstScene(options), &error)) << error;
        world_->RunFrames(30);
        ASSERT_EQ(world_->activeScene()->path(), "Scenes/MainScene");
        ASSERT_TRUE(offscreen_.Render(*world_, WIDTH, HEIGHT));
    }

    // The colour at a point of an object's drawn rectangle, given as shares of its width and height.
    Rgba PointOf(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        GameObject* object = world_->Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) return {};
        const std::optional<PixelRect> rect =
            ScreenRectOf(*world_, *object, Vector2{static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
        EXPECT_TRUE(rect.has_value()) << path << " is not drawn";
        if (!rect) return {};
        return offscreen_.PixelAt(static_cast<int>(rect->x + rect->width * fx),
                                  static_cast<int>(rect->y + rect->height * fy));
    }

    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    std::unique_ptr<World> world_;
    OffscreenRenderer offscreen_;
};

TEST_F(MainSceneRender, ThePlayButtonIsAGreenButton) {
    const Rgba c =
        PointOf("/Canvas/Menus/MainMenu/AnimationHolder/PlayButton", 0.12f, 0.6f); // beside the label
    EXPECT_GT(c.g, c.r + 40) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_GT(c.g, c.b + 40);
}

TEST_F(MainSceneRender, TheCoinIsGold) {
    const Rgba c = PointOf("/Canvas/Menus/MainMenu/AnimationHolder/CoinsHolder/CoinIcon");
    EXPECT_GT(c.r, 180) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_GT(c.g, 120);
    EXPECT_LT(c.b, c.g);
}

TEST_F(MainSceneRender, TheScreenIsCoveredByTheBackgroundArt) {
    // No corner is left unpainted (the renderer clears to black).
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{WIDTH - 3, 2}, std::pair{2, HEIGHT - 3},
                               std::pair{WIDTH - 3, HEIGHT - 3}}) {
        const Rgba c = offscreen_.PixelAt(x, y);
        EXPECT_GT(int(c.r) + int(c.g) + int(c.b), 60) << "corner " << x << "," << y;
    }
}

} // namespace
} // namespace bc
