// The gameplay scene file: it builds with every object level play addresses,
// every animation state the code plays exists, and a career level can be
// played through its buttons and animations to the result and onwards.

#include "GamePlaySceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "framework/json/JObject.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedDict.h"
#include "menus/MenuManager.h"
#include "menus/RegisterMenuTypes.h"
#include "menus/panels/PopUpMessage.h"
#include "play/clock/LevelTimer.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/hud/PopUpGoal.h"
#include "play/hud/RegisterHudTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "shell/hub/MessengerHelper.h"
#include "shell/startup/RegisterStartupTypes.h"

#include <fstream>
#include <gmock/gmock.h>
#include <set>
#include <sstream>

namespace bc::test {
namespace {

// Checks the links between scene file and code: child counts, numbered lookups, names and paths. A
// renamed or dropped object shows up here by its name rather than as an odd failure in a
// play-through.
TEST_F(GamePlaySceneTest, BuildsWithTheObjectsLevelPlayAddresses) {
    // The fixture empties the log just before it loads the scene, so these lines come from the
    // load and the two steps after it.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("ERROR")) << line;
    EXPECT_EQ(At("/Canvas/IngredientsHolder")->childCount(), 14u);
    EXPECT_EQ(At("/Canvas/SideFoodsHolder")->childCount(), 4u);
    // Shelf numbers count from 1, unlike child indexes, so the loop runs 1 to 14 and the one for
    // side foods 1 to 4.
    for (int n = 1; n <= 14; ++n)
        EXPECT_NE(level->IngredientHintArrow(n), nullptr) << n;
    for (int s = 1; s <= 4; ++s)
        EXPECT_NE(level->SideFoodHintArrow(s), nullptr) << s;
    // Order and tray must offer equal room, ten burger places and four side places, or an order
    // could be shown that the tray has no place for.
    EXPECT_EQ(level->orderBurgerHolder->childCount(), 10u);
    EXPECT_EQ(level->orderSideHolder->childCount(), 4u);
    EXPECT_EQ(level->trayBurgerHolder->childCount(), 10u);
    EXPECT_EQ(level->traySideHolder->childCount(), 4u);
    ASSERT_NE(level->characterChanger, nullptr);
    EXPECT_EQ(level->characterChanger->CharacterSprites.size(), 43u);
    // The size alone would not reveal a part whose link was not resolved, since a null entry still
    // counts towards the 43.
    EXPECT_EQ(std::count(level->characterChanger->CharacterSprites.begin(),
                         level->characterChanger->CharacterSprites.end(), nullptr),
              0);
    // Fatal on a wrong size, because look 4 is read by index just below.
    ASSERT_EQ(level->characterChanger->ListOfCharacters.size(), 21u) << "the shipped looks";
    CharacterChanger& changer = *level->characterChanger;
    changer.ChangeCharacter(4);
    const CharacterChanger::CharacterStruct& look = changer.ListOfCharacters[4];
    // Without this, the two hand checks could pass by comparing empty strings with each other.
    EXPECT_FALSE(look.fist2.empty());
    // One fist picture serves both hands, so a look names it once and ChangeCharacter has to set
    // it on two parts. The eyeball and the small shadow below are likewise single pictures of a
    // look, checked here on one part.
    EXPECT_EQ(changer.CharacterSprites[CharacterChanger::handLeft2]->sprite, look.fist2);
    EXPECT_EQ(changer.CharacterSprites[CharacterChanger::handRight2]->sprite, look.fist2);
    EXPECT_EQ(changer.CharacterSprites[CharacterChanger::EyeBallLeftMad]->sprite, look.eyeBall);
    EXPECT_EQ(changer.CharacterSprites[CharacterChanger::shadowSmallRight]->sprite, look.whiteCircle);
    EXPECT_EQ(changer.CharacterSprites[CharacterChanger::head]->sprite, look.head);
    EXPECT_EQ(level->IngredientsSprites.at(2), "Sprites/Ingredients/BeefPatty")
        << "the first world's order pictures";
    for (const char* name :
         {"LevelGenerator", "TableHolder", "CustomerTimerBar", "LevelTimer", "ClockHolder", "CharacterHolder",
          "CorrectHolder", "StopTimeImage", "AddTimeImage", "CoinsHolder"})
        EXPECT_NE(world.Find(name), nullptr) << name;
    // FindAny also reaches objects hidden at this moment. The goal pop-up is one: it does not open
    // until about half a second of play has passed.
    for (const char* path :
         {"/Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips", "/Canvas/PopUps/WinMenu",
          "/Canvas/PopUps/LoseMenu", "/Canvas/PopUps/TimeAttackEndMenu",
          "/Canvas/HeaderHolder/AddTimeSecHolder/+10", "/Canvas/PopUps/PopUpGoal",
          "/Canvas/PopUps/PopUnlockedObj", "/Canvas/PopUps/PopUpMessage", "/Canvas/PopUps/PopUpPause",
          "/Canvas/PopUps/ShopHolder", "/Canvas/PopUps/LoadingHolder", "/Canvas/HeaderHolder/IceHolderBg",
          "/Canvas/HeaderHolder/IceHolderMainTimer",
          "/Canvas/MainMenu/AnimationHolder/RestorantHolder/IceHolderCustomerTimer"})
        EXPECT_NE(world.FindAny(path), nullptr) << path;
    // The fixture clears this list before the load, so the 60 levels were read while the scene was
    // coming up.
    EXPECT_EQ(LevelsParser::ListOfLevels().size(), 60u) << "the shipped level file";
    // The boost offers: button, price coin, price, lock cover, bought marker.
    GameObject* offers = At("/Canvas/PopUps/PopUpGoal/AnimationHolder/PowerslHolder");
    // Stops the test before GetChild is asked for an offer that does not exist.
    ASSERT_EQ(offers->childCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(offers->GetChild(k)->childCount(), 5u) << offers->GetChild(k)->name;
    EXPECT_EQ(At("/Canvas/HeaderHolder/CoinsHolder/CoinsText")->GetComponent<Text>()->text,
              std::to_string(globals->coinsNumNum()))
        << "the header shows the balance";
}

// Plays each listed state by name and reads the current state back. State names are plain strings
// shared by code and scene data, so a spelling that differs on one side would not be caught by the
// compiler.
TEST_F(GamePlaySceneTest, EveryStateTheCodePlaysExists) {
    const std::string REST = "/Canvas/MainMenu/AnimationHolder/RestorantHolder";
    // Pairs an object's path with the states tried on it. Slot0 and Slot3 are samples of their
    // holders; the other slots are not tried here. A state that code newly plays by name needs an
    // entry here to be covered.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {REST + "/Tray", {"TrayArriving", "ChefTrayArriving", "TrayDeparting"}},
        {REST + "/Tray/Plate", {"IngredientArrival", "IngredientDeparting"}},
        {REST + "/Tray/DeliveryHolder/Slot0", {"New State", "IngredientArrival", "IngredientDeparting"}},
        {REST + "/Tray/DeliverySideFoodHolder/Slot3",
         {"New State", "IngredientArrival", "IngredientDeparting"}},
        {REST + "/CorrectHolder/Result", {"CorrectArrival"}},
        {REST + "/CharacterHolder/AnimationHolder",
         {"CharacterIArriving", "CharacterIdle", "CharacterNervous", "CharacterMad",
          "CharacterHappyDeparting", "CharacterMadDeparting"}},
        {REST + "/TipTemplate/AnimationHolder",
         {"TipsArriving", "TipsCollected", "TipsCollectedShort", "TipsDeparting"}},
        {"/Canvas/HeaderHolder/ClockHolder", {"ClockIdle", "ClockLastTenSecondsAndEnd"}},
        {"/Canvas/HeaderHolder/GoalHolder", {"GoalReach"}},
        {"/Canvas/HeaderHolder/CoinsHolder", {"NotEnoughCoins"}},
        {"/Canvas/HeaderHolder/PowerUpsHolder/StopTimeImage", {"ScaleZoomOut"}},
        {"/Canvas/HeaderHolder/PowerUpsHolder/AddTimeImage", {"ScaleZoomOut"}},
        {"/Canvas/HeaderHolder/AddTimeSecHolder", {"AddTime"}},
        {"/Canvas/HeaderHolder/IceHolderBg", {"IceArriving", "IceDeparting"}},
        {"/Canvas/HeaderHolder/IceHolderMainTimer", {"IceArriving", "IceDeparting"}},
        {REST + "/IceHolderCustomerTimer", {"IceArriving", "IceDeparting"}},
        {"/Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder",
         {"LoadingGameplayDeparting", "LoadingGameplayArriving"}},
    };
    At(REST + "/TipTemplate")->SetActive(true); // a hidden original, copied for every tip
    for (const auto& [path, states] : expected) {
        GameObject* o = At(path);
        // Fatal inside the loop, so a missing object also ends the check of the rows after it.
        ASSERT_NE(o, nullptr);
        Animator* a = o->GetComponent<Animator>();
        ASSERT_NE(a, nullptr) << path;
        for (const std::string& state : states) {
            a->Play(state);
            EXPECT_EQ(a->currentStateName(), state) << path;
        }
    }
}

// Follows one game through the real buttons: serve, collect the tip, run out of time, lose,
// restart. The steps build on each other, as the score and the coins are checked against what the
// earlier steps earned.
TEST_F(GamePlaySceneTest, ACareerLevelPlaysThroughItsButtonsToTheResultAndOn) {
    // Taken before the first press, so the later coin check measures what this game earned and
    // does not depend on the starting balance.
    const int before = globals->coinsNumNum();
    PressPlay();
    world.RunSeconds(0.8);
    EXPECT_FALSE(At("/Canvas/PopUps/PopUpGoal")->activeSelf()) << "the goal pop-up goes";
    ASSERT_TRUE(LevelGenerator::gameActive);
    // A copy, because the serve replaces the list and the layer count is still needed for the
    // score checks.
    const std::vector<int> burger = level->ingredientsList;
    ASSERT_FALSE(burger.empty()) << "the first order is a burger";
    TapBurger(burger);
    // One point a layer: a burger of five layers gives 5, and the tip of 5 collected below makes
    // it 10.
    EXPECT_EQ(LevelGenerator::score, static_cast<int>(burger.size()));
    GameObject* tips = At("/Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips");
    ASSERT_EQ(tips->childCount(), 1u);
    world.Step();
    // The tip is a copy made during play, so its path is built from the name the object really
    // has.
    Press("/Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips/" + tips->GetChild(0)->name);
    // The count of tips drops at the press itself, while the 5 points arrive later, with the
    // collect animation. Code that reads both in between sees the tip gone and not yet paid.
    EXPECT_EQ(LevelGenerator::numberOfTips, 0);
    EXPECT_EQ(tips->GetChild(0)->GetChild(0)->GetComponent<Animator>()->currentStateName(),
              "TipsCollectedShort");
    // Long enough for the short collect animation to reach the point where it pays the tip.
    world.RunSeconds(1.5);
    EXPECT_EQ(LevelGenerator::tipsEarningsFinal, 5) << "the collect animation credits the tip";
    EXPECT_EQ(LevelGenerator::score, static_cast<int>(burger.size()) + 5);
    // The tip's object is looked for one step later, after the removal has been carried out.
    world.Step();
    EXPECT_EQ(tips->childCount(), 0u) << "the departed tip is removed";
    EXPECT_EQ(globals->coinsNumNum(), before + LevelGenerator::score);

    // Shortens the clock instead of playing the full minute; 3 s then cover the last 2 s and the
    // opening of the panel.
    level->levelTimer->counterTime = 2.0f;
    world.RunSeconds(3.0);
    EXPECT_FALSE(LevelGenerator::gameActive);
    GameObject* lose = At("/Canvas/PopUps/LoseMenu");
    EXPECT_TRUE(lose->activeSelf()) << "far below the first level's goal";
    Press("/Canvas/PopUps/LoseMenu/AnimationHolder/RestartButton");
    world.RunSeconds(0.7);
    EXPECT_EQ(world.activeScene()->path(), "Scenes/LoadingGamePlayScene")
        << "the curtain closes, then the scene goes";
    // Restarting after a loss stays on the same level.
    EXPECT_EQ(GlobalVariables::currentLevel, 1);
}

// Two waits of 0.3 s put one look before the half-second mark and one after it, at 0.6 s. Level 1
// has neither a mode message nor an unlock, so the goal pop-up is the first to show.
TEST_F(GamePlaySceneTest, TheFirstLevelOpensWithTheGoalPopUpAndItsFinger) {
    world.RunSeconds(0.3);
    EXPECT_FALSE(Shown(GOAL_POPUP)) << "half a second after the start";
    world.RunSeconds(0.3);
    ASSERT_TRUE(Shown(GOAL_POPUP));
    EXPECT_FALSE(Shown(UNLOCK_POPUP));
    EXPECT_FALSE(Shown(MESSAGE_POPUP));
    EXPECT_EQ(At(GOAL_POPUP)->GetComponent<PopUpGoal>()->TextHeaderGoalLevel->text, "LEVEL 1");
    EXPECT_EQ(At(GOAL_POPUP)->GetComponent<PopUpGoal>()->StartGoalText->text,
              std::to_string(LevelGenerator::LevelGoal()));
    const std::string finger = std::string(PLAY) + "/Finger";
    EXPECT_TRUE(Shown(finger)) << "until the first press";
    EXPECT_TRUE(Shown(std::string(GOAL_POPUP) + "/AnimationHolder/PowerslHolder/HintArrows/Lock"))
        << "Hints is offered from level 8";
    Press(PLAY);
    // Reads the finger's own flag. Shown would also be false if just the pop-up around it were
    // hidden, which would not prove that the press put the finger away.
    EXPECT_FALSE(At(finger)->activeSelf());
    EXPECT_FALSE(At(GOAL_POPUP)->GetComponent<PopUpGoal>()->isShowFinger->Value()) << "for later games too";
}

// Wins by setting score and clock directly, then checks what the win panel does to the rest of the
// scene: sparkles on, shelves and power-up locked, back key without effect.
TEST_F(GamePlaySceneTest, AWonLevelsPanelLightsItsSparklesAndLocksTheShelvesFromItsClip) {
    PressPlay();
    world.RunSeconds(1.0);
    // Shows that the shelf was open during play, so that finding it locked afterwards means
    // something.
    ASSERT_TRUE(At(IngredientButton(1))->GetComponent<Button>()->interactable);
    // Exactly the goal, not one above it: reaching the figure is enough to win.
    LevelGenerator::score = LevelGenerator::LevelGoal();
    level->levelTimer->counterTime = 1.0f;
    // Covers the last second of the clock and leaves time for the panel's clip, which does the
    // locking.
    world.RunSeconds(2.5);
    ASSERT_TRUE(Shown("/Canvas/PopUps/WinMenu"));
    EXPECT_TRUE(Shown("/Canvas/PopUps/WinMenu/AnimationHolder/WinHolder/AnimationHolder/SparklesMain"));
    for (int n = 1; n <= 14; ++n)
        EXPECT_FALSE(At(IngredientButton(n))->GetComponent<Button>()->interactable) << n;
    EXPECT_FALSE(
        At("/Canvas/HeaderHolder/PowerUpsHolder/StopTimeImage")->GetComponent<Button>()->interactable);
    EXPECT_EQ(MenuManager::popupType, 0) << "the back key is inert on a result panel";
    world.Service<InputSystem>().TapKey(KeyCode::Escape);
    world.RunSeconds(0.5);
    EXPECT_FALSE(Shown("/Canvas/PopUps/PopUpPause")) << "a finished game does not pause";
    EXPECT_FALSE(LevelGenerator::gameActive);
    // Holds warnings to account as well as errors, from the scene load up to the ignored back key.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("ERROR") || line.starts_with("WARNING")) << line;
}

// Separates what the Restart press does at once from what waits for the curtain. Arrows, flags and
// pop-up state are read with no time run in between; the scene change is read 0.7 s later.
TEST_F(GamePlaySceneTest, RestartFromThePausePanelClosesTheCurtainOverACleanedUpCounter) {
    PressPlay();
    world.RunSeconds(1.0);
    ASSERT_TRUE(Shown(IngredientButton(1) + "/HintArrow")) << "the first level's free hints";
    Press("/Canvas/HeaderHolder/PauseButton");
    world.RunSeconds(0.5);
    Press("/Canvas/PopUps/PopUpPause/AnimationHolder/RestartButton");
    // Reads each arrow's own flag, so an arrow that is merely covered by a hidden parent does not
    // count as cleaned up.
    for (int n = 1; n <= 14; ++n)
        EXPECT_FALSE(At(IngredientButton(n) + "/HintArrow")->activeSelf()) << n;
    EXPECT_FALSE(LevelGenerator::hintsPowerActive);
    EXPECT_FALSE(LevelGenerator::gameActive);
    // A static instance carries this flag, and it has to be reset before the scene goes.
    EXPECT_FALSE(GamePlayCtrl::Ins->isShowed) << "the next scene opens with its pop-up again";
    const std::string curtain = "/Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder";
    ASSERT_TRUE(Shown(curtain));
    EXPECT_EQ(At(curtain)->GetComponent<Animator>()->currentStateName(), "LoadingGameplayArriving");
    world.RunSeconds(0.7);
    EXPECT_EQ(world.activeScene()->path(), "Scenes/LoadingGamePlayScene") << "the curtain's end loads";
}

// The looks at 4.8 s and 5.2 s after the serve lie on either side of the five-second mark.
TEST_F(GamePlaySceneTest, ATipLeftLyingStartsItsIdleMovementAfterFiveSeconds) {
    PressPlay();
    world.RunSeconds(0.8);
    TapBurger(level->ingredientsList);
    GameObject* tips = At("/Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips");
    ASSERT_EQ(tips->childCount(), 1u);
    // A tip has two animators. The one on the tip's own object makes the idle movement and starts
    // disabled; the one on its first child plays the arriving and collecting states.
    const Animator* movement = tips->GetChild(0)->GetComponent<Animator>();
    ASSERT_NE(movement, nullptr);
    world.RunSeconds(4.8);
    EXPECT_FALSE(movement->enabled()) << "still for the first five seconds";
    world.RunSeconds(0.4);
    EXPECT_TRUE(movement->enabled());
    EXPECT_EQ(movement->currentStateName(), "TipIdleMovement");
}

// Walks along the opening in time from Play: 0.4 s nothing yet, 0.55 s customer arriving and tray
// idle, 0.75 s tray arriving, 1.55 s clock at 59. Each look falls between two events, so a changed
// delay shows which step moved.
TEST_F(GamePlaySceneTest, PlayStartsTheGameThenTheCustomerAndTheClockHalfASecondLaterAndTheTray0_2SAfter) {
    const std::string rest = "/Canvas/MainMenu/AnimationHolder/RestorantHolder";
    auto state = [this](const std::string& path) {
        return std::string(At(path)->GetComponent<Animator>()->currentStateName());
    };
    ThroughTheOpening();
    Press(PLAY);
    EXPECT_TRUE(LevelGenerator::gameStarted);
    EXPECT_TRUE(LevelGenerator::gameActive);
    // No time has run since the press, so order and shelf are ready about half a second before the
    // customer comes. Taps are therefore possible while customerActive is still false.
    EXPECT_FALSE(level->ingredientsList.empty()) << "the first order is drawn at once";
    EXPECT_TRUE(At(IngredientButton(1))->GetComponent<Button>()->interactable) << "and its shelf opened";
    world.RunSeconds(0.4);
    EXPECT_FALSE(LevelGenerator::customerActive);
    world.RunSeconds(0.15);
    EXPECT_TRUE(LevelGenerator::customerActive);
    EXPECT_EQ(state(rest + "/CharacterHolder/AnimationHolder"), "CharacterIArriving");
    EXPECT_TRUE(At(IngredientButton(1))->GetComponent<Button>()->interactable);
    EXPECT_EQ(state(rest + "/Tray"), "TrayIdle") << "the tray follows 0.2 s later";
    world.RunSeconds(0.2);
    EXPECT_EQ(state(rest + "/Tray"), "TrayArriving");
    // The clock started at 0.5 s and lost its first second at 1.5 s; this look is at 1.55 s.
    world.RunSeconds(0.8);
    EXPECT_EQ(level->levelTimer->timerText->text, "00:59") << "the clock started with the customer";
}

// The cheer belongs to the call that takes the score from below the goal to the goal or beyond.
// With a goal of 100 the scores here are 97, 99, 104 and 109, and the figure moves at 104.
TEST_F(GamePlaySceneTest, TheGoalFigureCheersOnceWhenTheScoreCrossesTheGoal) {
    PressPlay();
    world.RunSeconds(1.0);
    Animator* goalFigure = At("/Canvas/HeaderHolder/GoalHolder")->GetComponent<Animator>();
    const int goal = LevelGenerator::LevelGoal();
    // Written directly, past AddPointsToScore, so this change by itself cannot set off the figure.
    LevelGenerator::score = goal - 3;
    level->AddPointsToScore(2);
    EXPECT_EQ(goalFigure->currentStateName(), "GoalIdle") << "one short";
    level->AddPointsToScore(5);
    EXPECT_EQ(goalFigure->currentStateName(), "GoalReach");
    // Once the goal is reached the score part turns green: with a goal of 100 the text is 104 in
    // green, then a slash and 100.
    EXPECT_EQ(At("/Canvas/HeaderHolder/GoalHolder/MainGoalText")->GetComponent<Text>()->text,
              "<color=green>" + std::to_string(goal + 4) + "</color>/" + std::to_string(goal));
    // Lets the cheer run out. Without the return to GoalIdle the last check could not tell an old
    // cheer from a new one.
    world.RunSeconds(2.0);
    ASSERT_EQ(goalFigure->currentStateName(), "GoalIdle");
    level->AddPointsToScore(5);
    EXPECT_EQ(goalFigure->currentStateName(), "GoalIdle") << "only the crossing cheers";
}

TEST_F(GamePlaySceneTest, PausingFreezesTheTipsAndHidesAnAngryCustomersSmokeUntilTheResume) {
    PressPlay();
    world.RunSeconds(0.8);
    TapBurger(level->ingredientsList);
    GameObject* tips = At("/Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips");
    ASSERT_EQ(tips->childCount(), 1u);
    world.RunSeconds(1.0);
    // The angry state is set by hand, flag and smoke together, to avoid waiting for a customer to
    // lose patience. Both are needed: the resume is expected to bring smoke back for a customer
    // who is still angry.
    LevelGenerator::isMadCustomer = true; // the next customer has waited too long
    GameObject* smoke = At("/Canvas/MainMenu/AnimationHolder/RestorantHolder/CharacterHolder/AnimationHolder/"
                           "HeadBG/ParticlesHolder/SmokeParticleRight");
    smoke->SetActive(true);
    Press("/Canvas/HeaderHolder/PauseButton");
    EXPECT_FALSE(smoke->activeSelf());
    // Freezing is done by animator speed, 0 while paused and 1 after the resume, so the state and
    // its position are kept.
    EXPECT_EQ(tips->GetChild(0)->GetChild(0)->GetComponent<Animator>()->speed, 0.0f);
    EXPECT_EQ(At("/Canvas/HeaderHolder/ClockHolder")->GetComponent<Animator>()->speed, 0.0f);
    world.RunSeconds(0.5);
    Press("/Canvas/PopUps/PopUpPause/AnimationHolder/ResumeButton");
    EXPECT_EQ(tips->GetChild(0)->GetChild(0)->GetComponent<Animator>()->speed, 1.0f);
    EXPECT_EQ(At("/Canvas/HeaderHolder/ClockHolder")->GetComponent<Animator>()->speed, 1.0f);
    // Speeds come back with the press, the smoke does not. A check on the smoke right after a
    // resume would find it hidden.
    EXPECT_FALSE(smoke->activeSelf()) << "the smoke comes back half a second later";
    world.RunSeconds(0.6);
    EXPECT_TRUE(smoke->activeSelf());
}

// What the customer's face shows: the pictures of the eye and mouth parts
// shown, by file name, and "smoke" when both puffs are up.
class GamePlayCustomerFaceTest : public GamePlaySceneTest {
protected:
    static constexpr const char* HOLDER = "/Canvas/MainMenu/AnimationHolder/RestorantHolder/CharacterHolder";

    // Reads the face from the scene as a player would see it: collects the pictures of visible eye
    // and mouth parts, joins them in sorted order and adds smoke at the end. If the figure is
    // missing, At records the failure and the loop is skipped.
    [[nodiscard]] std::string FaceShown() {
        // A set, so that a picture used on both the left and the right eye is listed once and the
        // order of the children does not matter.
        std::set<std::string> pictures;
        GameObject* figure = At(std::string(HOLDER) + "/AnimationHolder/Figure");
        for (std::size_t i = 0; figure != nullptr && i < figure->childCount(); ++i) {
            const GameObject* part = figure->GetChild(i);
            // The prefixes are case-sensitive and match object names in the scene: capital Eye,
            // small mouth. Hidden parts are left out, as several moods have their parts under the
            // same figure.
            if (!part->activeInHierarchy() ||
                !(part->name.starts_with("Eye") || part->name.starts_with("mouth")))
                continue;
            const std::string& sprite = part->GetComponent<Image>()->sprite;
            // Keeps what follows the last slash. With no slash, rfind gives npos, adding 1 wraps
            // to 0, and the full string is kept.
            pictures.insert(sprite.substr(sprite.rfind('/') + 1));
        }
        std::string shown;
        for (const std::string& picture : pictures)
            shown += (shown.empty() ? "" : " ") + picture;
        const bool left =
            Shown(std::string(HOLDER) + "/AnimationHolder/HeadBG/ParticlesHolder/SmokeParticleLeft");
        const bool right =
            Shown(std::string(HOLDER) + "/AnimationHolder/HeadBG/ParticlesHolder/SmokeParticleRight");
        EXPECT_EQ(left, right) << "the two puffs go together";
        // Looking at the left puff is enough, since a difference between the two has already been
        // recorded as a failure.
        return left ? shown + " smoke" : shown;
    }
    Animator* Figure() { return At(std::string(HOLDER) + "/AnimationHolder")->GetComponent<Animator>(); }

    // These must list the names in the set's sorted order, with single spaces and smoke last,
    // because they are compared as whole strings. EyeBag comes before EyeBall, for example. A name
    // put in another place would fail even if the face were right.
    static constexpr const char* CALM = "EyeBall EyeOutlineNormal EyeWhiteNormal MouthNormal";
    static constexpr const char* NERVOUS = "EyeBall EyeLidOpen EyeOutlineNormal EyeWhiteNormal MouthSad";
    static constexpr const char* ANGRY = "EyeBag EyeBall EyeBrow EyeOutlineMad EyeWhiteMad MouthMad smoke";
    static constexpr const char* LAUGHING = "EyeBall EyeOutlineNormal EyeWhiteNormal MouthHappy";
};

// Samples mood and face once a second through a full wait, then follows the departure and the next
// arrival. Animator state and visible parts are compared separately, since a right state could
// still show wrong pictures.
TEST_F(GamePlayCustomerFaceTest, AWaitingCustomerIsCalmNervousAndAngryTickByTickAndLeavesAfterTwelveSeconds) {
    PressPlay();
    // The customer arrives 0.5 s after Play and its bar ticks a second later,
    // at 1.5 s, 2.5 s, ...; each look is taken half-way between two ticks.
    world.RunSeconds(1.0);
    ASSERT_TRUE(LevelGenerator::customerActive);
    EXPECT_EQ(FaceShown(), CALM) << "as it arrives";
    Animator* figure = Figure();
    std::vector<std::string> moods; // after the ticks leaving 11 .. 1 s of patience
    std::vector<std::string> faces;
    // Eleven looks, at 2.0 s to 12.0 s after Play. The variable t is the patience left at each and
    // serves as a counter.
    for (int t = 11; t >= 1; --t) {
        world.RunSeconds(1.0);
        moods.emplace_back(figure->currentStateName());
        faces.emplace_back(FaceShown());
    }
    // By patience left: 11 to 8 s is calm, 7 to 4 s nervous, 3 to 1 s mad. Anger therefore begins
    // below 4 s, not at it.
    const std::vector<std::string> expected = {"CharacterIdle",    "CharacterIdle",    "CharacterIdle",
                                               "CharacterIdle",    "CharacterNervous", "CharacterNervous",
                                               "CharacterNervous", "CharacterNervous", "CharacterMad",
                                               "CharacterMad",     "CharacterMad"};
    EXPECT_EQ(moods, expected);
    const std::vector<std::string> expectedFaces = {CALM,    CALM,    CALM,  CALM,  NERVOUS, NERVOUS,
                                                    NERVOUS, NERVOUS, ANGRY, ANGRY, ANGRY};
    EXPECT_EQ(faces, expectedFaces);
    EXPECT_TRUE(LevelGenerator::isMadCustomer);
    // Now 12.6 s after Play. The angry flag is already cleared although the departing figure still
    // looks angry, so the flag does not describe the face during a departure.
    world.RunSeconds(0.6); // 0.1 s after the tick that leaves nothing
    EXPECT_FALSE(LevelGenerator::isMadCustomer) << "the angry customer has left";
    EXPECT_EQ(figure->currentStateName(), "CharacterMadDeparting");
    EXPECT_EQ(FaceShown(), ANGRY) << "it leaves angry, in its smoke";
    for (int n = 1; n <= 14; ++n)
        EXPECT_FALSE(At(IngredientButton(n) + "/HintArrow")->activeSelf())
            << "hints hidden as it leaves: " << n;
    // At 12.9 s, 0.4 s after the departure began and past the 0.3 s at which the next order comes.
    world.RunSeconds(0.3);
    EXPECT_TRUE(At(IngredientButton(1) + "/HintArrow")->activeSelf()) << "the next order, 0.3 s later";
    EXPECT_EQ(figure->currentStateName(), "CharacterIArriving");
    EXPECT_EQ(FaceShown(), CALM) << "the next customer comes in calm, without smoke";
}

TEST_F(GamePlayCustomerFaceTest, AnAngryCustomerServedLeavesLaughingWithoutSmoke) {
    PressPlay();
    // Ticks fall at 1.5 s to 9.5 s, nine in all, and 12 - 9 leaves 3. The next one is half a
    // second away, so the mood is steady for the check.
    world.RunSeconds(10.0); // the tick leaving 3 s has made it angry
    ASSERT_EQ(FaceShown(), ANGRY);
    TapBurger(level->ingredientsList);
    // A moment for the animator to show the departing state before the parts are read.
    world.RunSeconds(0.1);
    EXPECT_EQ(Figure()->currentStateName(), "CharacterHappyDeparting");
    // The expected string has no smoke at its end, so this also proves that both puffs are gone.
    EXPECT_EQ(FaceShown(), LAUGHING);
}

// Here the anger comes from real waiting, where the earlier pause test sets it by hand, and the
// full face is compared. The eyes and mouth must stay angry during the pause while the smoke alone
// goes.
TEST_F(GamePlayCustomerFaceTest, TheSmokeOfAnAngryCustomerGoesWithThePauseAndComesBack) {
    PressPlay();
    world.RunSeconds(10.0);
    ASSERT_EQ(FaceShown(), ANGRY);
    Press("/Canvas/HeaderHolder/PauseButton");
    world.RunSeconds(0.5);
    EXPECT_EQ(FaceShown(), "EyeBag EyeBall EyeBrow EyeOutlineMad EyeWhiteMad MouthMad") << "paused: no smoke";
    Press("/Canvas/PopUps/PopUpPause/AnimationHolder/ResumeButton");
    // Past the half second the smoke needs, and short enough that a customer with 3 s left is
    // still waiting.
    world.RunSeconds(0.6);
    EXPECT_EQ(FaceShown(), ANGRY) << "half a second after the resume";
}

// A level that unlocks an item opens with the unlock pop-up; its OK leads on
// to the goal pop-up.
class GamePlaySceneUnlockTest : public GamePlaySceneTest {
protected:
    void SetUp() override {
        levelUnderTest = 2; // the stop-time help
        // The level has to be set before this call, which copies it into the global state and then
        // loads the scene.
        GamePlaySceneTest::SetUp();
    }
};

// The looks after OK come at 0.5 s and 0.9 s, on either side of the 0.75 s wait, so there is a
// moment with neither pop-up on screen.
TEST_F(GamePlaySceneUnlockTest, TheUnlockPopUpComesFirstAndItsOkOpensTheGoalPopUp) {
    world.RunSeconds(0.6);
    ASSERT_TRUE(Shown(UNLOCK_POPUP));
    EXPECT_FALSE(Shown(GOAL_POPUP));
    EXPECT_FALSE(level->unlockTitleText->text.empty());
    Press(UNLOCK_OK);
    world.RunSeconds(0.5);
    EXPECT_FALSE(Shown(UNLOCK_POPUP)) << "the unlock pop-up closes";
    EXPECT_FALSE(Shown(GOAL_POPUP)) << "the goal pop-up waits 0.75 s";
    world.RunSeconds(0.4);
    EXPECT_TRUE(Shown(GOAL_POPUP));
    EXPECT_EQ(At(GOAL_POPUP)->GetComponent<PopUpGoal>()->TextHeaderGoalLevel->text, "LEVEL 2");
}

// Runs the scene in Time Attack. As with the level above, the mode is chosen before the base SetUp
// loads the scene.
class GamePlaySceneTimeAttackTest : public GamePlaySceneTest {
protected:
    void SetUp() override {
        modeUnderTest = 2;
        GamePlaySceneTest::SetUp();
    }
};

TEST_F(GamePlaySceneTimeAttackTest, TheModesMessageComesFirstAndItsOkOpensTheGoalPopUp) {
    world.RunSeconds(0.6);
    ASSERT_TRUE(Shown(MESSAGE_POPUP));
    EXPECT_FALSE(Shown(GOAL_POPUP));
    EXPECT_EQ(At(MESSAGE_POPUP)->GetComponent<PopUpMessage>()->messageTitleText->text, "Time Attack");
    Press(MESSAGE_OK);
    // Shorter than the wait after an unlock: behind a mode's message the goal pop-up is up within
    // 0.3 s.
    world.RunSeconds(0.3);
    EXPECT_FALSE(Shown(MESSAGE_POPUP));
    ASSERT_TRUE(Shown(GOAL_POPUP));
    EXPECT_EQ(At(GOAL_POPUP)->GetComponent<PopUpGoal>()->TextHeaderGoalLevel->text, "Time Attack");
}

// One label serves gains and losses, so each use has to set text, colour and outline anew. The
// loss comes first here, which shows that the gain replaces its red text and white outline.
TEST_F(GamePlaySceneTimeAttackTest, TheTimeLabelShowsPlusTwoInGreenAndMinusTwoInRed) {
    PressPlay();
    world.RunSeconds(0.8);
    Text* label = At("/Canvas/HeaderHolder/AddTimeSecHolder/+10")->GetComponent<Text>();
    Outline* outline = label->gameObject()->GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    // Copied before the wrong tap. That tap must not spoil the order, as the same layers are then
    // tapped from the bottom and still earn the bonus.
    const std::vector<int> burger = level->ingredientsList;
    ASSERT_FALSE(burger.empty());
    // A wrong first tap: anything but the bottom bun.
    Press(IngredientButton(2));
    EXPECT_EQ(label->text, "-2");
    EXPECT_EQ(label->color, LevelTimer::Remove2RedMain);
    EXPECT_EQ(outline->effectColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // If side foods were ordered too, the burger alone would not finish the order and the gain
    // would not appear.
    ASSERT_TRUE(level->sideFoodOrders.empty()) << "the first order is a burger alone";
    TapBurger(burger);
    EXPECT_EQ(label->text, "+2");
    EXPECT_EQ(label->color, LevelTimer::Add2GreenMain);
    EXPECT_EQ(outline->effectColor, LevelTimer::Add2GreenOutline);
    EXPECT_EQ(At("/Canvas/HeaderHolder/AddTimeSecHolder")->GetComponent<Animator>()->currentStateName(),
              "AddTime");
}

// The championship opens with its message; OK and the back key alike close
// it and open the goal pop-up, whose Play then starts the match.
class GamePlaySceneChampionshipMessageTest : public GamePlaySceneTest,
                                             public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Mode 0 is the championship; it must be in place before the scene is loaded.
        modeUnderTest = 0;
        GamePlaySceneTest::SetUp();
    }
};

TEST_P(GamePlaySceneChampionshipMessageTest, BackOnTheOpeningMessageDoesWhatItsOkDoes) {
    world.RunSeconds(0.6);
    ASSERT_TRUE(Shown(MESSAGE_POPUP));
    EXPECT_EQ(At(MESSAGE_POPUP)->GetComponent<PopUpMessage>()->messageTitleText->text, "Chef Championship");
    // The value names what the back key acts on: 5 for this message, 3 for the goal pop-up, 1
    // during play, and 0 on a result panel, where the key does nothing.
    EXPECT_EQ(MenuManager::popupType, 5);
    // The parameter picks how the message is closed; the expectations after it are shared, which
    // is what makes the two ways equal.
    if (GetParam())
        world.Service<InputSystem>().TapKey(KeyCode::Escape);
    else
        Press(MESSAGE_OK);
    world.RunSeconds(0.5);
    EXPECT_FALSE(Shown(MESSAGE_POPUP));
    ASSERT_TRUE(Shown(GOAL_POPUP));
    EXPECT_EQ(MenuManager::popupType, 3);
    Press(PLAY);
    world.RunSeconds(0.8);
    EXPECT_TRUE(LevelGenerator::gameActive) << "the match plays";
    EXPECT_EQ(MenuManager::popupType, 1);
}

// Bool runs the test with false and true. The function supplies readable suffixes, which
// GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(OkOrBack, GamePlaySceneChampionshipMessageTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& back) {
                             return std::string(back.param ? "BackKey" : "OkButton");
                         });

// Each mode's set-up in the real scene, and a few seconds of play, without complaint.
class GamePlaySceneModeTest : public GamePlaySceneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        modeUnderTest = GetParam();
        GamePlaySceneTest::SetUp();
    }
};

// Takes one path through the three modes and compares which parts are present. Most expectations
// are written as a comparison with the mode, so they check absence as well as presence.
TEST_P(GamePlaySceneModeTest, StartsAndPlaysWithoutComplaint) {
    PressPlay();
    world.RunSeconds(3.0);
    // Covers the log from the scene load on, including the opening pop-ups and the first 3 s of
    // play.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("ERROR") || line.starts_with("WARNING")) << line;
    EXPECT_TRUE(LevelGenerator::gameActive);
    // The championship, mode 0, is the one without a level clock and, further down, without drawn
    // orders.
    const bool clocked = GetParam() != 0;
    EXPECT_EQ(At("/Canvas/HeaderHolder/ClockHolder/LevelTimer")->activeSelf(), clocked);
    EXPECT_EQ(Shown("/Canvas/HeaderHolder/ClockHolder"), clocked) << "the dial goes with the clock";
    EXPECT_EQ(Shown("/Canvas/MainMenu/AnimationHolder/RestorantHolder/CustomerTimerBar"), GetParam() != 2)
        << "the patience bar, frame and all, is hidden in Time Attack";
    // Both lists have to be empty for there to be no order; a side food alone would count as one.
    EXPECT_EQ(level->ingredientsList.empty() && level->sideFoodOrders.empty(), !clocked)
        << "orders in career and Time Attack only";
    if (GetParam() == 2) {
        // With a start half a second after Play, a 60 s clock ticks at 1.5 s and 2.5 s and so
        // reads 58 at 3 s.
        EXPECT_EQ(level->levelTimer->timerText->text, "00:58");
    }
    EXPECT_EQ(Shown("/Canvas/ChampionshipControls"), GetParam() == 0)
        << "submit and undo belong to the championship";
    EXPECT_FALSE(Shown(MESSAGE_POPUP)) << "the mode's message is gone once its OK is pressed";
    // Adds the bar's own flag to the visibility check above, so the bar itself is switched off and
    // not just something around it.
    EXPECT_EQ(At("/Canvas/MainMenu/AnimationHolder/RestorantHolder/CustomerTimerBar")->activeSelf(),
              GetParam() != 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, GamePlaySceneModeTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& mode) {
                             return std::string(mode.param == 0
                                                    ? "ChefChampionship"
                                                    : (mode.param == 1 ? "Career" : "TimeAttack"));
                         });

// Needs no scene or fixture, as LooksFromText is static and works on the text it is given.
TEST(CharacterLooks, AnUnreadableLooksDocumentGivesNoLooksAndSaysSo) {
    (void)Log::TakeRecent();
    // Valid JSON whose looks entry is a number instead of a list; the next line is not JSON at
    // all. Both have to give an empty result rather than throw.
    EXPECT_TRUE(CharacterChanger::LooksFromText("{\"looks\": 3}", "test").empty());
    EXPECT_TRUE(CharacterChanger::LooksFromText("not json", "test").empty());
    EXPECT_TRUE(Log::RecentContains("not a looks document"));
    // An incomplete look is kept with the pictures it has and reported by its index, counted from
    // 0. Dropping it would shift the indexes of the looks after it, and ChangeCharacter selects by
    // index.
    const auto looks = CharacterChanger::LooksFromText(R"({"looks": [{"head": "H", "fist2": "F"}]})", "test");
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].head, "H");
    EXPECT_EQ(looks[0].fist2, "F");
    EXPECT_TRUE(Log::RecentContains("look 0 lacks pictures"));
}

} // namespace
} // namespace bc::test
