/*
 * Drives runs of the game through a state machine that a hook steps in the end-of-frame phase:
 * main menu, loading scene, goal pop-up, play, done. Each step looks at the active scene and at UI
 * objects found by path, and makes at most one tap. In play the next tap is worked out afresh from
 * what the bubble, the tray and the tips show, while a championship dish is planned first and
 * compared with the controller's record. Finish and Fail both fill the result, print it and enter
 * Stage::Done, and PlayNext can start another run only after Finish. The free functions step the
 * world around the bot.
 */
#include "app/Autoplay.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "shell/startup/LoadingSceneCtrl.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace bc {
namespace {

// The paths below are joined from this one during static initialisation, which runs in order of
// definition within a file, so RESTAURANT has to stay above them. The same holds for WIN_PANEL and
// STARS.
const std::string RESTAURANT = "/Canvas/MainMenu/AnimationHolder/RestorantHolder";
const std::string ORDER_BURGER = RESTAURANT + "/CustomerOrderHolder/DeliveryHolder";
const std::string ORDER_SIDE = RESTAURANT + "/CustomerOrderHolder/DeliverySideFoodHolder";
const std::string TRAY_BURGER = RESTAURANT + "/Tray/DeliveryHolder";
const std::string TRAY_SIDE = RESTAURANT + "/Tray/DeliverySideFoodHolder";
const std::string TIPS = RESTAURANT + "/Tips";
const std::string PLAY_BUTTON = "/Canvas/PopUps/PopUpGoal/AnimationHolder/PlayButton";
// The opening pop-ups before the goal pop-up: the mode's message, the unlock.
const std::string MESSAGE_OK = "/Canvas/PopUps/PopUpMessage/Frame/ButtonsHolder/OkButton";
const std::string UNLOCK_OK = "/Canvas/PopUps/PopUnlockedObj/AnimationHolder/OkButton";
const std::string WIN_PANEL = "/Canvas/PopUps/WinMenu";
const std::string LOSE_PANEL = "/Canvas/PopUps/LoseMenu";
const std::string TIME_ATTACK_PANEL = "/Canvas/PopUps/TimeAttackEndMenu";
// Only a prefix: Finish adds the star's number and "Holder", as in ".../Star2Holder".
const std::string STARS = WIN_PANEL + "/AnimationHolder/WinHolder/AnimationHolder/Star";
// The championship's submit button and the judges' leaderboard with its places' names.
const std::string SUBMIT_BUTTON = "/Canvas/ChampionshipControls/SubmitButton";
const std::string LEADERBOARD = "/Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard";
const char* const PLACE_NAMES[] = {"/FirstPlaceHolder/Name1", "/SecondPlaceHolder/Name2",
                                   "/ThirdPlaceHolder/Name3"};
constexpr const char* PLAYER_NAME = "YOU";
constexpr int SIDE_FOOD_ITEM = 20; // the controller's record of side food k: 20 + k

constexpr const char* MENU_SCENE = "Scenes/MainScene";
constexpr const char* LOADING_SCENE = "Scenes/LoadingGamePlayScene";
constexpr const char* GAMEPLAY_SCENE = "Scenes/GamePlay";
// The clock restarts when the loading scene is requested but not when the gameplay scene appears,
// so loading and the wait for the goal pop-up share one such span.
constexpr double STAGE_TIMEOUT = 30.0; // seconds to reach the menu, then the goal pop-up

// Takes the 1-based number that NumberOf returns and that dish_ stores.
std::string IngredientButton(int ingredient) {
    return "/Canvas/IngredientsHolder/Ingredient" + std::to_string(ingredient) + "/Button";
}

std::string SideFoodButton(int slot) { // 0-based slot
    return "/Canvas/SideFoodsHolder/SideFood" + std::to_string(slot + 1) + "/Button";
}

// The picture an order or tray slot shows ("" when it has none).
std::string SlotPicture(const GameObject* holder, std::size_t slot) {
    // A missing holder or a slot past its children reads as an empty slot, so callers can ask for
    // fixed slot counts without checking the scene first.
    if (holder == nullptr || slot >= holder->childCount()) return {};
    const Image* image = holder->GetChild(slot)->GetComponent<Image>();
    return image != nullptr ? image->sprite : std::string();
}

// A slot can be empty in two ways: it has no picture at all, or it holds the level's blank sprite.
bool Shows(const std::string& picture, const std::string& blank) {
    return !picture.empty() && picture != blank;
}

// The 1-based number of a picture in a picture set, 0 when it is not there.
int NumberOf(const std::vector<std::string>& pictures, const std::string& picture) {
    // A picture at index 2 gives 3, which leaves 0 free to mean "not found".
    const auto it = std::find(pictures.begin(), pictures.end(), picture);
    return it == pictures.end() ? 0 : static_cast<int>(it - pictures.begin()) + 1;
}

const char* ModeName(int mode) {
    if (mode == 0) return "championship";
    return mode == 2 ? "timeattack" : "career";
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

} // namespace

// The hook captures this, so the bot must stay at one address, and both the world and the stream
// must outlive it. The wait for the main menu is timed from here.
AutoplayBot::AutoplayBot(World& world, AutoplaySettings settings, std::ostream& out)
    : world_(world), settings_(settings), out_(out) {
    hook_ = world_.AddPhaseHook(FramePhase::EndOfFrame, [this] { OnFrame(); });
    stageStart_ = Time::unscaledTime;
}

AutoplayBot::~AutoplayBot() {
    world_.RemovePhaseHook(hook_);
}

// All checks come before the first change, so a false return leaves the bot as it was. A run that
// ended through Fail is refused too, because its result is not marked finished.
bool AutoplayBot::PlayNext(const AutoplaySettings& next) {
    if (stage_ != Stage::Done || !result_.finished) return false;
    GameObject* home = gameplay::FindDescendant(world_.FindAny(endPanel_), "HomeButton");
    Button* button = home != nullptr ? home->GetComponent<Button>() : nullptr;
    // WhyNotClickable gives a reason when the button cannot be tapped and is empty when it can.
    if (button == nullptr || button->WhyNotClickable()) {
        Log::Warning("[Autoplay] no Home button to tap on " + endPanel_ +
                     (button != nullptr ? ": " + *button->WhyNotClickable() : std::string()));
        return false;
    }
    Tap(*button);
    settings_ = next;
    // Cleared after the Home tap, because Tap adds to result_.taps and the next run would
    // otherwise start with one tap already counted.
    result_ = AutoplayResult{};
    servePending_ = false;
    endPanel_.clear();
    // The hook is still in place, so the next frames carry on from here, with a fresh time limit
    // for the main menu to come back.
    stage_ = Stage::WaitMenu;
    stageStart_ = Time::unscaledTime;
    return true;
}

// Leaves result_.finished false while the bot's own finished() turns true: the run is over, but
// without an end panel. Counts gathered so far stay in the result, and the restarted stage clock
// times quitAfterResult.
void AutoplayBot::Fail(std::string why) {
    result_.error = std::move(why);
    stage_ = Stage::Done;
    stageStart_ = Time::unscaledTime;
    out_ << DescribeResult(settings_, result_) << "\n";
}

// Null stands alike for a missing object, an object without a Button and a button that cannot be
// tapped now. Callers take it as "not yet" and ask again in a later frame.
Button* AutoplayBot::ClickableButton(const std::string& path) const {
    GameObject* o = world_.FindAny(path);
    Button* button = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return button != nullptr && !button->WhyNotClickable() ? button : nullptr;
}

// Every tap of the bot passes through here, so the reported count includes the pop-ups' OK taps
// and the Play tap as well as the taps in play.
void AutoplayBot::Tap(Selectable& control) {
    world_.Service<InputSystem>().Click(&control);
    result_.taps += 1;
}

// Waits for scenes and pop-ups are measured in unscaled time, the length of play in game time, so
// a change of time scale affects only the latter.
void AutoplayBot::OnFrame() {
    const double now = Time::unscaledTime;
    const Scene* scene = world_.activeScene();
    // Without an active scene the path is empty and equals none of the scene names, so the waiting
    // stages simply go on waiting.
    const std::string scenePath = scene != nullptr ? scene->path() : std::string();
    switch (stage_) {
    case Stage::WaitMenu:
        if (scenePath == MENU_SCENE) {
            // What the level map does for the chosen level.
            GlobalVariables::GameplayMode = settings_.mode;
            // World 3 is stored as 0 here, while SceneToLoad below keeps the number 3. Worlds 1
            // and 2 are the same in both.
            GlobalVariables::numberOfWorldSelected = settings_.world == 3 ? 0 : settings_.world;
            GlobalVariables::currentLevel = settings_.level;
            GlobalVariables::SceneToLoad = settings_.world;
            world_.sceneManager().LoadScene(LOADING_SCENE);
            stage_ = Stage::Entering;
            stageStart_ = now;
        } else if (now - stageStart_ > STAGE_TIMEOUT) {
            Fail("the main menu did not show within " + Seconds(STAGE_TIMEOUT) + " s (scene " + scenePath +
                 ")");
        }
        return;
    case Stage::Entering:
    case Stage::WaitGoal: {
        // Asked before the scene and the timeout, so a failed load ends the run at once with its
        // own reason instead of using up the time limit.
        if (LoadingSceneCtrl::loadFailure) {
            Fail("the level did not load: " + *LoadingSceneCtrl::loadFailure);
            return;
        }
        // There is no return after the change of stage: the pop-ups can be tapped in the same
        // frame in which the gameplay scene is first seen.
        if (scenePath == GAMEPLAY_SCENE) stage_ = Stage::WaitGoal;
        if (stage_ != Stage::WaitGoal) {
            if (now - stageStart_ > STAGE_TIMEOUT)
                Fail("the gameplay scene did not show within " + Seconds(STAGE_TIMEOUT) + " s (scene " +
                     scenePath + ")");
            return;
        }
        // One pop-up is tapped per frame, and Play is tried only in a frame where neither OK
        // button can be tapped.
        for (const std::string* ok : {&MESSAGE_OK, &UNLOCK_OK}) {
            if (Button* b = ClickableButton(*ok)) {
                Tap(*b);
                return;
            }
        }
        if (Button* button = ClickableButton(PLAY_BUTTON)) {
            // Read before the Play tap, so that Finish can report the coins of this level as a
            // difference.
            if (GlobalVariables* g = GlobalVariables::Instance()) coinsBefore_ = g->coinsNumNum();
            Tap(*button);
            stage_ = Stage::Playing;
            playStart_ = Time::time;
            // Starting from zero delays the first tap by a full interval, about a third of a
            // second at 3 taps/s.
            tapBudget_ = 0.0;
            out_ << "autoplay: " << ModeName(settings_.mode) << " world " << settings_.world;
            if (LevelGenerator::IsChampionship()) {
                PlanChampionshipDish();
                out_ << ", dish";
                for (const int item : dish_)
                    out_ << " " << item;
            } else {
                out_ << " level " << settings_.level << ", goal " << LevelGenerator::LevelGoal();
            }
            out_ << ", " << settings_.tapsPerSecond << " taps/s\n";
        } else if (now - stageStart_ > STAGE_TIMEOUT) {
            Fail("the goal pop-up's Play button was not there to tap within " + Seconds(STAGE_TIMEOUT) +
                 " s (scene " + scenePath + ")");
        }
        return;
    }
    case Stage::Playing: {
        // Must come before the end panel check: the order that ends the level may show its score
        // in the same frame as the panel, and Finish prints the order count.
        if (servePending_) ReportServedOrder();
        if (GameObject* panel = EndPanel()) {
            Finish(*panel);
            return;
        }
        // Reached only when no end panel is up, so a change of scene here means the level was left
        // early.
        if (scenePath != GAMEPLAY_SCENE) {
            Fail("the level left for " + scenePath + " before it ended");
            return;
        }
        if (Time::time - playStart_ > settings_.maxSeconds) {
            Fail("the level had not ended after " + Seconds(settings_.maxSeconds) + " s of play");
            return;
        }
        // A player's pace: taps come no faster than the skill allows and are
        // not saved up while there is nothing to tap.
        tapBudget_ = std::min(1.0, tapBudget_ + Time::unscaledDeltaTime * settings_.tapsPerSecond);
        // With 3 taps/s and frames of 0.1 s the budget goes 0.3, 0.6, 0.9 and then 1.0 by the cap,
        // so the fourth frame may tap. When there is no control to tap, the budget stays at 1.0
        // and the tap follows in the first frame that offers one.
        if (tapBudget_ < 1.0) return;
        bool completesOrder = false;
        if (Selectable* next = NextTap(completesOrder)) {
            Tap(*next);
            tapBudget_ -= 1.0;
            // The click is queued, so the score read below is still the one before the tap.
            // ReportServedOrder compares against it in the next frame.
            servePending_ = completesOrder;
            scoreAtTap_ = LevelGenerator::score;
        }
        return;
    }
    case Stage::Done:
        // The hook keeps running after the end. The delay counts from Finish or Fail, both of
        // which restart stageStart_.
        if (settings_.quitAfterResult && now - stageStart_ >= *settings_.quitAfterResult) world_.Quit();
        return;
    }
}

// Tips go before orders. A tip is counted as soon as it is chosen, which holds because OnFrame
// taps whatever is returned here. completesOrder stays false for tips and championship taps, so
// neither is reported as a served order.
Selectable* AutoplayBot::NextTap(bool& completesOrder) {
    completesOrder = false;
    if (LevelGenerator::IsChampionship()) return NextChampionshipTap();
    if (Selectable* tip = NextTip()) {
        result_.tipsCollected += 1;
        return tip;
    }
    return NextOrderTap(completesOrder);
}

// Returns the first tip, in child order, that can be tapped and is not already being collected.
Selectable* AutoplayBot::NextTip() {
    GameObject* tips = world_.FindAny(TIPS);
    if (tips == nullptr) return nullptr;
    for (std::size_t i = 0; i < tips->childCount(); ++i) {
        GameObject* tip = tips->GetChild(i);
        Button* button = tip->GetComponent<Button>();
        if (button == nullptr || button->WhyNotClickable()) continue;
        // A tip already on its way into the till shows its collect animation.
        if (tip->childCount() > 0)
            if (const Animator* figure = tip->GetChild(0)->GetComponent<Animator>()) {
                // Without this check a tip whose button still takes taps would be chosen and
                // counted again while its animation runs.
                const std::string state(figure->currentStateName());
                if (state.starts_with("TipsCollected") || state == "TipsDeparting") continue;
            }
        return button;
    }
    return nullptr;
}

// Compares the bubble with the tray anew on each call and remembers no earlier tap, so a tap that
// did not land is chosen again. With layers 1, 5, 2 in the bubble and one layer on the tray, the
// next tap is ingredient 5.
Selectable* AutoplayBot::NextOrderTap(bool& completesOrder) {
    const LevelGenerator* level = LevelGenerator::Ins;
    if (level == nullptr) return nullptr;
    const std::string& blank = level->blankSprite;
    const GameObject* orderBurger = world_.FindAny(ORDER_BURGER);
    const GameObject* orderSide = world_.FindAny(ORDER_SIDE);
    const GameObject* trayBurger = world_.FindAny(TRAY_BURGER);
    const GameObject* traySide = world_.FindAny(TRAY_SIDE);

    // The burger in the bubble, bottom layer first, and how much of it is on the tray.
    std::vector<int> burger;
    // The first empty slot ends the burger, as its layers fill the slots from the bottom without
    // gaps.
    for (std::size_t s = 0; s < LevelGenerator::BURGER_SLOTS; ++s) {
        const std::string picture = SlotPicture(orderBurger, s);
        if (!Shows(picture, blank)) break;
        burger.push_back(NumberOf(level->IngredientsSprites, picture));
    }
    // Counts filled tray slots and does not compare their pictures with the bubble. The count is
    // then the index of the next layer to add.
    std::size_t built = 0;
    while (built < burger.size() && Shows(SlotPicture(trayBurger, built), blank))
        ++built;
    std::vector<int> sidesToServe; // 0-based slots shown in the bubble and not yet on the tray
    for (int s = 0; s < LevelGenerator::SIDE_FOOD_SLOTS; ++s) {
        // Unlike the burger's layers, side foods are checked slot by slot, so gaps are allowed:
        // slots 0 and 2 ordered with slot 0 on the tray leaves slot 2.
        const auto slot = static_cast<std::size_t>(s);
        if (Shows(SlotPicture(orderSide, slot), blank) && !Shows(SlotPicture(traySide, slot), blank))
            sidesToServe.push_back(s);
    }

    // Taken before the tap: a burger of four layers with three built and no side food left gives
    // 1, which marks this tap as the one that completes the order.
    const std::size_t remaining = (burger.size() - built) + sidesToServe.size();
    std::string path;
    if (built < burger.size()) {
        if (burger[built] == 0) return nullptr; // a picture the shelves do not offer
        path = IngredientButton(burger[built]);
    } else if (!sidesToServe.empty()) {
        // Side foods are reached only once the burger is complete.
        path = SideFoodButton(sidesToServe.front());
    } else {
        // Everything in the bubble is on the tray, or the bubble is empty, so the bot waits for
        // the next order.
        return nullptr;
    }
    Button* button = ClickableButton(path);
    if (button == nullptr) return nullptr; // the shelves are shut
    completesOrder = remaining == 1;
    return button;
}

void AutoplayBot::PlanChampionshipDish() {
    // A player's own burger: the bottom bun, two to six of the unlocked
    // fillings, the top bun, and one or two of the unlocked side foods.
    dish_ = {1};
    // Items 1 and 2 are the buns, so fillings start at 3. The lower bound keeps the range from
    // turning around when fewer than three ingredients are unlocked. Each filling is drawn on its
    // own, so one can occur several times.
    const int lastFilling = std::max(3, GlobalVariables::numberOfUnlockedIngredients);
    const int fillings = Random::Range(2, 6);
    for (int f = 0; f < fillings; ++f)
        dish_.push_back(Random::Range(3, lastFilling));
    dish_.push_back(2);
    const int sideFoods = std::min(GlobalVariables::numberOfUnlockedSideFoods, Random::Range(1, 2));
    // The side foods take neighbouring slots, and the start is limited so that the last one is
    // still unlocked. With 4 unlocked and 2 wanted the start is at most 2, which gives items 22
    // and 23. With none unlocked the dish has no side food.
    const int firstSide =
        Random::Range(0, std::max(0, GlobalVariables::numberOfUnlockedSideFoods - sideFoods));
    for (int k = 0; k < sideFoods; ++k)
        dish_.push_back(SIDE_FOOD_ITEM + firstSide + k);
    // A new dish may be submitted again; left true from an earlier run, it would keep
    // NextChampionshipTap from offering any tap.
    submitted_ = false;
}

// The controller's record decides what comes next, so an item whose tap did not land is offered
// again. Submit, in contrast, is offered once per dish.
Selectable* AutoplayBot::NextChampionshipTap() {
    const LevelGenerator* level = LevelGenerator::Ins;
    if (level == nullptr || submitted_) return nullptr;
    // What is on the tray, as the controller keeps it: the dish so far.
    const std::vector<int>& placed = level->championshipallMealsOrder;
    // The size is compared first because this form of std::equal reads as many items from dish_ as
    // placed holds. Fail ends the run from in here, and the null return keeps OnFrame from
    // tapping.
    if (placed.size() > dish_.size() || !std::equal(placed.begin(), placed.end(), dish_.begin())) {
        Fail("the tray holds something else than the bot's dish");
        return nullptr;
    }
    std::string path;
    if (placed.size() < dish_.size()) {
        // The number of placed items is the index of the next one. For the dish 1, 5, 2, 22 with
        // three placed, item 22 becomes slot 2 and so the button of SideFood3.
        const int item = dish_[placed.size()];
        path = item < SIDE_FOOD_ITEM ? IngredientButton(item) : SideFoodButton(item - SIDE_FOOD_ITEM);
    } else {
        path = SUBMIT_BUTTON;
    }
    Button* button = ClickableButton(path);
    if (button == nullptr) return nullptr; // the shelves are not open yet
    // Set only once the button can be tapped, so a closed Submit is tried again in later frames.
    if (path == SUBMIT_BUTTON) submitted_ = true;
    return button;
}

// A higher score is the sign that the order was served. The flag is cleared first, so each
// completing tap is judged once, in the frame after it.
void AutoplayBot::ReportServedOrder() {
    servePending_ = false;
    if (LevelGenerator::score <= scoreAtTap_) return; // the last tap did not land: nothing was served
    result_.ordersServed += 1;
    out_ << "order " << result_.ordersServed << " served at " << Seconds(Time::time - playStart_)
         << " s: score " << LevelGenerator::score;
    if (LevelGenerator::IsCareer()) out_ << "/" << LevelGenerator::LevelGoal();
    out_ << ", tips collected " << result_.tipsCollected << "\n";
}

GameObject* AutoplayBot::EndPanel() const {
    if (LevelGenerator::IsChampionship()) {
        // The leaderboard, once it has come in.
        GameObject* board = world_.FindAny(LEADERBOARD);
        const Animator* arrival = board != nullptr ? board->GetComponent<Animator>() : nullptr;
        // The board counts only after its arriving animation has played through, since Finish
        // reads the place names from it at once.
        const bool arrived = board != nullptr && board->activeInHierarchy() && arrival != nullptr &&
                             arrival->IsInState("ChampionshipLeaderBoardArriving") &&
                             arrival->normalizedTime() >= 1.0;
        return arrived ? board : nullptr;
    }
    // The first active panel in this order is taken. An object that exists but is inactive does
    // not end the level.
    for (const std::string* path : {&WIN_PANEL, &LOSE_PANEL, &TIME_ATTACK_PANEL}) {
        GameObject* panel = world_.FindAny(*path);
        if (panel != nullptr && panel->activeInHierarchy()) return panel;
    }
    return nullptr;
}

// Reads the outcome from the panel and the global state as they stand, so it has to run while the
// panel is up, before PlayNext leaves the scene.
void AutoplayBot::Finish(GameObject& panel) {
    result_.finished = true;
    endPanel_ = panel.GetPath();
    result_.playSeconds = Time::time - playStart_;
    result_.score = LevelGenerator::score;
    result_.goal = LevelGenerator::IsCareer() ? LevelGenerator::LevelGoal() : 0;
    // Everything but the lose panel counts as won, which includes the Time Attack panel and the
    // championship leaderboard.
    result_.won = panel.GetPath() != LOSE_PANEL;
    // The place is the row whose text is the player's name. If none of the three rows has it,
    // place stays 0.
    if (LevelGenerator::IsChampionship())
        for (int place = 1; place <= 3; ++place)
            if (const GameObject* name = world_.FindAny(LEADERBOARD + PLACE_NAMES[place - 1]))
                if (const Text* text = name->GetComponent<Text>();
                    text != nullptr && text->text == PLAYER_NAME)
                    result_.place = place;
    // Each active star holder adds one. The other panels are not searched, so their star count
    // stays 0.
    if (panel.GetPath() == WIN_PANEL)
        for (int star = 1; star <= 3; ++star)
            if (const GameObject* s = world_.FindAny(STARS + std::to_string(star) + "Holder");
                s != nullptr && s->activeInHierarchy())
                result_.stars += 1;
    if (GlobalVariables* g = GlobalVariables::Instance())
        result_.coinsEarned = g->coinsNumNum() - coinsBefore_;
    stage_ = Stage::Done;
    stageStart_ = Time::unscaledTime;
    out_ << DescribeResult(settings_, result_) << "\n";
}

std::string DescribeResult(const AutoplaySettings& settings, const AutoplayResult& result) {
    std::ostringstream line;
    if (!result.finished) {
        line << "result: not finished (" << result.error << ")";
        return line.str();
    }
    if (settings.mode == 0) {
        line << "result: championship place " << result.place << " coins +" << result.coinsEarned << " (taps "
             << result.taps << ", " << Seconds(result.playSeconds) << " s)";
        return line.str();
    }
    line << "result: " << (result.won ? "won" : "lost") << " score " << result.score;
    // Time Attack results leave out goal and stars, while career results carry both.
    if (settings.mode != 2) line << " goal " << result.goal << " stars " << result.stars;
    line << " coins +" << result.coinsEarned << " (orders " << result.ordersServed << ", tips "
         << result.tipsCollected << ", taps " << result.taps << ", " << Seconds(result.playSeconds) << " s)";
    return line.str();
}

// Ends on the bot's finished(), which is true for a failed run as well, so the caller has to look
// at the result's own finished flag. The bot is asked before the quit request, so a result reached
// in the same step is not replaced by the quit message.
AutoplayResult RunBotHeadless(World& world, AutoplayBot& bot) {
    while (!bot.finished() && !world.quitRequested())
        world.Step();
    if (bot.finished()) return bot.result();
    // The message goes into a copy; the bot's own result stays as it was.
    AutoplayResult quit = bot.result();
    quit.error = "the game quit before the level ended";
    return quit;
}

std::optional<double> AutoplayBot::secondsOfPlay() const {
    // After a finished level the time keeps growing with the game clock. After a failure there is
    // no value, even if the bot had already played for a while.
    if (stage_ != Stage::Playing && !(stage_ == Stage::Done && result_.finished)) return std::nullopt;
    return Time::time - playStart_;
}

// A moment later than the end of the level is still reached, because secondsOfPlay goes on
// counting once the level has finished.
bool ScreenshotDuringPlay(World& world, AutoplayBot& bot, const std::filesystem::path& file,
                          double secondsOfPlay, std::string* error) {
    for (;;) {
        const std::optional<double> played = bot.secondsOfPlay();
        if (played && *played >= secondsOfPlay) break;
        // Finished without a time of play means the run failed, so further steps could not reach
        // the wanted moment.
        if ((bot.finished() && !played) || world.quitRequested()) {
            if (error != nullptr) *error = "the bot did not get to play: " + bot.result().error;
            return false;
        }
        world.Step();
    }
    return SaveScreenshot(world, file, error);
}

} // namespace bc
