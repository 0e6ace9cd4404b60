// The level's pop-ups as a player sees them open: the dimmer covers the
// whole screen from the first frame while the panel grows, and nothing of
// the level (the tutorial's hint arrow included) is drawn over it.
#include "app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Layout.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "shell/hub/Messenger.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/FreshLevelFlags.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace bc {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
const Vector2 SCREEN{static_cast<float>(WIDTH), static_cast<float>(HEIGHT)};

class PopUpRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test plays from a fresh start, as if in a process of its own.
        test::ResetGlobalVariables();
        test::ResetLevelFlags();
        Messenger::ResetForTesting(); // no listeners or messages left by an earlier world
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
        Options options;
        options.assetsDir = BC_TEST_ASSETS_DIR;
        options.dataDir = data_.path().string(); // a new player
        RegisterAllTypes();
        world_ = std::make_unique<World>(MakeWorldOptions(options));
        PrepareWorld(*world_);
        std::string error;
        ASSERT_TRUE(world_->sceneManager().LoadSceneNow(FirstScene(options), &error)) << error;
        world_->RunFrames(30);
        // Into level 1 as a new player: its tutorial points at the first layer.
        Press("/Canvas/Menus/MainMenu/AnimationHolder/PlayButton");
        world_->RunSeconds(1.0);
        Press("/Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder/CareerBtn");
        world_->RunSeconds(0.5);
        Press("/Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/Levels/Level1");
        for (int i = 0; i < 300 && !Shown("/Canvas/PopUps/PopUpGoal"); ++i)
            world_->Step();
        ASSERT_TRUE(Shown("/Canvas/PopUps/PopUpGoal"));
        world_->RunSeconds(0.7);
        Press("/Canvas/PopUps/PopUpGoal/AnimationHolder/PlayButton");
        world_->RunSeconds(3.0);
        ASSERT_EQ(world_->activeScene()->path(), "Scenes/GamePlay");
    }

    void TearDown() override { PlayerPrefs::Close(); }

    void Press(const std::string& path) {
        GameObject* o = world_->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_NE(o->GetComponent<Button>(), nullptr) << path;
        o->GetComponent<Button>()->Press();
    }
    bool Shown(const std::string& path) {
        GameObject* o = world_->FindAny(path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::optional<PixelRect> RectOf(const std::string& path) {
        GameObject* o = world_->Find(path);
        return o != nullptr ? ScreenRectOf(*world_, *o, SCREEN) : std::nullopt;
    }
    // The brightness of the middle of a drawn object.
    int BrightnessAt(const PixelRect& r) {
        const Rgba c =
            offscreen_.PixelAt(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
        return int(c.r) + int(c.g) + int(c.b);
    }

    test::TempDir data_;
    std::unique_ptr<World> world_;
    OffscreenRenderer offscreen_;
};

constexpr const char* PAUSE = "/Canvas/PopUps/PopUpPause";
constexpr const char* ARROW = "/Canvas/IngredientsHolder/Ingredient1/Button/HintArrow";

TEST_F(PopUpRender, TheDimmerCoversTheScreenFromTheFirstFrame) {
    Press("/Canvas/HeaderHolder/PauseButton");
    world_->Step();
    ASSERT_TRUE(Shown(PAUSE));
    const std::optional<PixelRect> dimmer = RectOf(PAUSE);
    ASSERT_TRUE(dimmer.has_value());
    EXPECT_EQ(*dimmer, (PixelRect{0, 0, SCREEN.x, SCREEN.y}));
    // The panel is still on its way in.
    GameObject* panel = world_->Find(std::string(PAUSE) + "/AnimationHolder");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->rectTransform.localScale.x, 1.0f);
}

TEST_F(PopUpRender, TheTutorialArrowStaysUnderThePauseDimmer) {
    ASSERT_TRUE(Shown(ARROW)) << "level 1 points at its first layer";
    const std::optional<PixelRect> arrow = RectOf(ARROW);
    ASSERT_TRUE(arrow.has_value());
    ASSERT_TRUE(offscreen_.Render(*world_, WIDTH, HEIGHT));
    const int before = BrightnessAt(*arrow);

    Press("/Canvas/HeaderHolder/PauseButton");
    for (const int frames : {1, 30}) { // opening, and open
        world_->RunFrames(frames);
        ASSERT_TRUE(offscreen_.Render(*world_, WIDTH, HEIGHT));
        EXPECT_LT(BrightnessAt(*arrow), before * 2 / 3) << "after " << frames << " frames";
    }
}

// Every pop-up, open or not, comes after the level in drawing order: the
// backgrounds, the counter, the shelves and the header.
TEST_F(PopUpRender, PopUpsDrawAfterEveryPartOfTheLevel) {
    GameObject* popUps = world_->Find("/Canvas/PopUps");
    ASSERT_NE(popUps, nullptr);
    for (const auto& child : popUps->children())
        child->SetActive(true);
    const UiLayout layout = UiLayout::Compute(*world_, SCREEN);
    const auto& nodes = layout.nodes();
    const auto isPopUp = [&](const LayoutNode& n) {
        for (const GameObject* o = n.object; o != nullptr; o = o->parent())
            if (o == popUps) return true;
        return false;
    };
    const auto firstPopUp = std::find_if(nodes.begin(), nodes.end(), isPopUp);
    ASSERT_NE(firstPopUp, nodes.end());
    for (auto it = firstPopUp; it != nodes.end(); ++it) {
        if (isPopUp(*it) || it->object->GetComponent<Graphic>() == nullptr) continue;
        // The desktop host's own screen (its banner) is a canvas over every scene.
        if (it->object->GetPath().starts_with("/DesktopHostScreen/")) continue;
        // After the pop-ups only the screen-fit bars may draw, outside the game area.
        EXPECT_TRUE(it->object->name.ends_with("Edge")) << it->object->GetPath() << " draws over the pop-ups";
    }
}

} // namespace
} // namespace bc
