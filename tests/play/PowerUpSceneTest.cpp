// The power-up components as a scene file places them: their fields bound by
// path, their operations bound to buttons by name, tapped as a player would.

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/JsonAccess.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/json/JObject.h"
#include "play/powerups/Boosts.h"
#include "play/powerups/PowerUps.h"
#include "tests/play/GameplayFixture.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

using L = LevelGenerator;

// Offer k's button, three filler parts, and its bought marker (child 4).
std::string Offer(const std::string& name, const std::string& call) {
    // The name and the call are pasted into the JSON unescaped, so neither may contain a quote or
    // a backslash. The child order matters because offer parts are addressed by index. The
    // button's call goes to PopUpGoal, the object that carries Boosts, and not to the offer
    // itself.
    return R"({"name": ")" + name + R"(", "children": [
        {"name": "Button", "components": [{"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Canvas/PopUps/PopUpGoal", "call": ")" +
           call + R"("}]}]},
        {"name": "Icon"}, {"name": "Text"}, {"name": "Lock"},
        {"name": "Bought", "active": false}]})";
}

// Field values are paths relative to the object holding the component, while click targets start
// at /Canvas. One path can serve several fields: "StopTimeImage" is given for the picture, the
// button and the animator, and each field takes the component of its own type. The two time
// buttons are siblings of ChampionshipHolder here, so hiding that holder does not hide them,
// unlike in PowerUpFixture.h.
std::string SceneText() {
    return R"({"objects": [{"name": "Canvas", "children": [
      {"name": "HeaderHolder", "children": [
        {"name": "CoinsHolder", "components": [{"type": "Animator", "controller": "Animations/Gameplay/Coins"}]},
        {"name": "PowerUpsHolder", "components": [{"type": "PowerUps",
            "StopTimeImage": "StopTimeImage", "LockedStopTime": "StopTimeImage/LockedStopTime",
            "stopTimeImgBtn": "StopTimeImage", "stopTimeAnim": "StopTimeImage",
            "AddTimeImage": "AddTimeImage", "LockedAddTime": "AddTimeImage/LockedAddTime",
            "addTimeImgBtn": "AddTimeImage", "addTimeAnim": "AddTimeImage",
            "ChampionshipHolder": "ChampionshipHolder"}],
         "children": [
          {"name": "StopTimeImage", "components": [{"type": "Image", "color": "#808080ff"},
              {"type": "Button", "interactable": false,
               "onClick": [{"target": "/Canvas/HeaderHolder/PowerUpsHolder", "call": "PowerUps.OnStopTimeBtnClick"}]},
              {"type": "Animator", "controller": "Animations/Gameplay/PowerUpButton"}],
           "children": [{"name": "LockedStopTime", "components": [{"type": "Image"}]}]},
          {"name": "AddTimeImage", "components": [{"type": "Image", "color": "#808080ff"},
              {"type": "Button", "interactable": false},
              {"type": "Animator", "controller": "Animations/Gameplay/PowerUpButton"}],
           "children": [{"name": "LockedAddTime", "components": [{"type": "Image"}]}]},
          {"name": "ChampionshipHolder"}]}]},
      {"name": "PopUps", "children": [
        {"name": "PopUpGoal", "components": [{"type": "Boosts"}], "children": [
          {"name": "NumberOfCoinsGoal", "components": [{"type": "Text", "text": "0"}]},
          {"name": "PowerslHolder", "children": [)" +
           Offer("Hints", "Boosts.ActivateHintPowerUp") + "," +
           Offer("TipMaster", "Boosts.ActivateTipMasterPowerUp") + "," +
           Offer("HappyTime", "Boosts.ActivateHappyTimePowerUp") + R"(]}]}]}]}]})";
}

// Loads the scene text through the real scene loader, so a wrong type name, field path or method
// name shows up as a failure. The tests then reach objects by path alone, without pointers kept
// from the building step.
class PowerUpSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved values go to a scratch directory, so a test neither reads nor changes those of
        // another.
        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        // The types must be registered before the scene is loaded, because the loader creates
        // components from the type names in the text.
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterGameplayTypes();
        RegisterPowerUpTypes();
        RegisterPowerUpTypes(); // a second call changes nothing
        // The advert module is held in a static, so it is created for each test and dropped again
        // in TearDown. The stop-time button sends its video request to it.
        GameCtrl::_modAd = std::make_unique<ModAd>();
        ResetSharedGameState();
        Messenger::ResetForTesting(); // no listeners or messages left by an earlier world
        globals = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        globals->InitGlobalData();
        // Loading the scene below would otherwise take this object away, and the tests keep using
        // the globals pointer afterwards.
        world.DontDestroyOnLoad(globals->gameObject());
        // Kept in a member because the builder registered below reads it through the captured
        // fixture when the scene is loaded.
        document = JObject::Parse(SceneText());
        // Registers the builder without running it; LoadSceneNow triggers it.
        world.sceneManager().RegisterScene("Scenes/PowerUps", [this](Scene& scene, std::string& error) {
            return SceneLoader(BC_TEST_ASSETS_DIR)
                .BuildSceneDocument(*document, "PowerUps.json", scene, error);
        });
        std::string error;
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/PowerUps", &error)) << error;
        // One frame runs before the log is emptied, so messages from loading and from the first
        // frame cannot satisfy a later log check.
        world.Step();
        (void)Log::TakeRecent();
    }
    void TearDown() override {
        // Both are global state that outlives the fixture, so they are released here for the next
        // test.
        GameCtrl::_modAd.reset();
        PlayerPrefs::Close();
    }

    GameObject* At(const std::string& path) {
        // A wrong path is reported as a failure with its name, but the function still returns, so
        // callers should pass paths that exist in SceneText.
        GameObject* o = world.FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void Tap(const std::string& path) {
        Button* b = At(path)->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        // Press() is reached only when the button gives no reason to refuse, so a locked button
        // fails the test instead of being pressed. The ASSERT leaves Tap alone; the calling test
        // carries on.
        ASSERT_EQ(b->WhyNotClickable(), std::nullopt) << path;
        b->Press();
    }
    bool Call(const std::string& path, const std::string& method) {
        std::string error;
        // Calls the method by its registered name with an empty argument list, the way a scene
        // binding names it. The result is returned so that a test can stop with ASSERT_TRUE.
        const bool done = InvokeMethod(*At(path), method, *json_access::MakeArray(), error);
        EXPECT_TRUE(done) << error;
        return done;
    }

    // Declared before the world so that it is destroyed after it: members go in reverse order.
    ScratchDir data;
    World world{ShippedAssets()};
    JObjectPtr document;
    GlobalVariables* globals = nullptr;
};

TEST_F(PowerUpSceneTest, TappingAnOfferBuysItAndShowsItsMarker) {
    // TipMaster costs 250 coins, so 260 leaves 10.
    globals->SetCoinsNumNum(260);
    Tap("/Canvas/PopUps/PopUpGoal/PowerslHolder/TipMaster/Button");
    EXPECT_TRUE(L::tipsMasterPowerActive);
    EXPECT_EQ(globals->coinsNumNum(), 10);
    EXPECT_TRUE(At("/Canvas/PopUps/PopUpGoal/PowerslHolder/TipMaster/Bought")->activeSelf());
    EXPECT_FALSE(At("/Canvas/PopUps/PopUpGoal/PowerslHolder/Hints/Bought")->activeSelf());
    // The balance is right at once, but the coin text is checked only after two seconds of play
    // have given it time to follow.
    world.RunSeconds(2.0);
    EXPECT_EQ(At("/Canvas/PopUps/PopUpGoal/NumberOfCoinsGoal")->GetComponent<Text>()->text, "10");
}

TEST_F(PowerUpSceneTest, AnOfferTooDearShakesTheHeaderCoins) {
    globals->SetCoinsNumNum(100);
    // 100 coins do not cover the price, so neither the power flag nor the balance may change; the
    // header animation is the sole answer.
    Tap("/Canvas/PopUps/PopUpGoal/PowerslHolder/Hints/Button");
    EXPECT_FALSE(L::hintsPowerActive);
    EXPECT_EQ(globals->coinsNumNum(), 100);
    EXPECT_EQ(At("/Canvas/HeaderHolder/CoinsHolder")->GetComponent<Animator>()->currentStateName(),
              "NotEnoughCoins");
}

TEST_F(PowerUpSceneTest, TheStopTimeButtonOpensOnceAvailableAndAsksForItsVideo) {
    // WhyNotClickable returns nullopt for a clickable button, so any value here means that a tap
    // would be refused.
    EXPECT_NE(
        At("/Canvas/HeaderHolder/PowerUpsHolder/StopTimeImage")->GetComponent<Button>()->WhyNotClickable(),
        std::nullopt)
        << "locked until the level makes it available";
    ASSERT_TRUE(Call("/Canvas/HeaderHolder/PowerUpsHolder", "PowerUps.SetStopImage"));
    EXPECT_FALSE(At("/Canvas/HeaderHolder/PowerUpsHolder/StopTimeImage/LockedStopTime")->activeSelf());
    // Tap can succeed only because SetStopImage has just unlocked the button. The tap merely
    // requests the video; the freeze waits for a watched result.
    Tap("/Canvas/HeaderHolder/PowerUpsHolder/StopTimeImage");
    EXPECT_TRUE(Log::RecentContains("[ModAd] rewarded video requested: stop_time_btn"));
    EXPECT_FALSE(L::timeFreezeActive);
}

TEST_F(PowerUpSceneTest, TheNudgeAndTheTimeAttackHideAreCalledByName) {
    // The add-time button is still locked at this point, which shows that the nudge does not need
    // the button to be available.
    ASSERT_TRUE(Call("/Canvas/HeaderHolder/PowerUpsHolder", "PowerUps.ShakeTimeAddBtn"));
    EXPECT_EQ(
        At("/Canvas/HeaderHolder/PowerUpsHolder/AddTimeImage")->GetComponent<Animator>()->currentStateName(),
        PowerUps::SHAKE_STATE);
    ASSERT_TRUE(Call("/Canvas/HeaderHolder/PowerUpsHolder", "PowerUps.TimeAttackHide"));
    EXPECT_FALSE(At("/Canvas/HeaderHolder/PowerUpsHolder/ChampionshipHolder")->activeSelf());
}

} // namespace
} // namespace bc::test
