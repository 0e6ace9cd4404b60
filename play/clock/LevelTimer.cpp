/*
 * Counts the level's clock down once a second, keeps dial, digits and warnings in step, and turns
 * its end into a result. Ticks, penalties and purchases meet in SetTimerText, which calls TimeUp
 * once less than a second is left. In career, TimeUp hands over to ShowWinLosePopUpWithDelay half
 * a second later. LevelGenerator's static gameActive is the shared switch: a tick that finds it
 * false ends itself, so resuming has to set it and also start a new tick. isPause and
 * timeFrezzeActive keep a pause and a freeze from restarting the clock under each other.
 */
#include "play/clock/LevelTimer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "menus/panels/MenuPanels.h"
#include "play/clock/CustomerTimer.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "state/Config.h"
#include "state/GlobalVariables.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bc {

using L = LevelGenerator;
using gameplay::Child;
using gameplay::PlayAnim;

namespace {

// The defaulted comparison goes member by member in declaration order, so year, month, day must
// stay in this order for later dates to compare greater: {5, 1, 1} is above {4, 12, 31}.
struct Date {
    int year = 0, month = 0, day = 0;
    friend auto operator<=>(const Date&, const Date&) = default;
};

std::string FormatDate(const Date& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// "yyyy-M-d": numbers without leading zeros required, but accepted.
std::optional<Date> ParseDate(std::string_view text) {
    Date d;
    int* parts[] = {&d.year, &d.month, &d.day};
    std::size_t pos = 0;
    // Each round reads one number from pos and moves pos behind it; a dash is required after the
    // first two numbers, not after the third.
    for (int i = 0; i < 3; ++i) {
        const char* begin = text.data() + pos;
        const char* end = text.data() + text.size();
        auto [next, ec] = std::from_chars(begin, end, *parts[i]);
        if (ec != std::errc() || next == begin) return std::nullopt;
        pos = static_cast<std::size_t>(next - text.data());
        if (i < 2) {
            if (pos >= text.size() || text[pos] != '-') return std::nullopt;
            ++pos;
        }
    }
    // Text left over after the day makes the whole string invalid. The day is checked against 31
    // whatever the month.
    if (pos != text.size() || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

Date Today() {
    const LocalDateTime now = LocalDateTime::Now();
    return Date{now.year, now.month, now.day};
}

} // namespace

// On a 60 s clock with no time added, the dial is MyGreen down to 40 s left, Yellow from 39 to 20,
// and Red from 19.
Color LevelTimer::ColorForFill(float fill) {
    if (fill < 0.33f) return Red;
    if (fill < 0.66f) return Yellow;
    return MyGreen;
}

std::optional<std::string> LevelTimer::ClockText(float time) {
    const int t = static_cast<int>(time); // toward zero
    const int m = t / 60;
    const int s = t % 60;
    // No text means that time is up. 75 gives "01:15", 60 passes through the second test and gives
    // "01:00", while 0.5 and negative times give nothing.
    if (!(s > 0 || t >= 60)) return std::nullopt;
    std::string text = t < 600 ? "0" : "";
    text += std::to_string(m);
    text += s <= 9 ? ":0" : ":";
    text += std::to_string(s);
    return text;
}

// The bonus is cut to a whole number and must be exceeded, not just met. For a goal of 250 the
// bounds are 275 and 325: 275 earns one star, 276 two, 325 still two and 326 three.
int LevelTimer::StarsFor(int score, int goal) {
    if (score > goal + goal * 30 / 100) return 3;
    if (score > goal + goal * 10 / 100) return 2;
    return 1;
}

// ---- Creation ----

void LevelTimer::Awake() {
    // counterTime holds the configured length at this point. T becomes both the ceiling for
    // bonuses and the base of the dial's step: 50 s gives a timeUnit of 2 percent per second.
    const float T = counterTime > 0.0f ? counterTime : 60.0f;
    timeUnit = 100.0f / T;
    counterTimeStart = T;
    if (timerImage == nullptr) timerImage = gameObject()->GetComponent<Image>();
    if (timerText == nullptr)
        if (const GameObject* label = Child(gameObject(), 0)) timerText = label->GetComponent<Text>();
    // Comes last because it needs the labels found above. It runs the same time-up check as a
    // tick.
    SetTimerText();
}

// ---- Ticking ----

void LevelTimer::StartLevelTimer() {
    // An older tick must go first, or two of them would take two seconds off the clock per second.
    StopTimerDecrease();
    tick_ = StartCoroutine(Tick(), "LevelTimer.Tick");
}

void LevelTimer::StartTimerDecreaseForTut() {
    StartLevelTimer();
}

void LevelTimer::StopTimerDecrease() {
    if (tick_.valid()) StopCoroutine(tick_);
    tick_ = {};
}

Routine LevelTimer::Tick() {
    while (true) {
        co_await WaitForSeconds(1.0f);
        // Code that clears gameActive without StopTimerDecrease, as the freeze does, relies on
        // this check to end the loop at its next wake-up.
        if (!L::gameActive) co_return;
        TickOnce();
    }
}

void LevelTimer::ChangeDial(float delta) {
    if (timerImage == nullptr) return;
    // delta is a share of the full dial, negative to drain it. The colour is then chosen from the
    // fill read back from the image, not from a sum kept here.
    timerImage->SetFillAmount(timerImage->fillAmount() + delta);
    timerImage->color = ColorForFill(timerImage->fillAmount());
}

void LevelTimer::TickOnce() {
    // 1. and 2.
    ChangeDial(-timeUnit / 100.0f);
    counterTime -= 1.0f;
    // 3.
    const Config config = Config::Load();
    // The score has to be short of the goal by exactly the configured amount. With a goal of 200
    // and a difference of 10, a score of 190 sets the buttons moving on each tick under the time
    // limit; 191 does not.
    if (counterTime < config.lessTimeForShake && L::IsCareer() &&
        L::LevelGoal() - L::score == config.diffValueForGoalFlag) {
        PlayAnim(StopTimeImageBtn, "ScaleZoomOut");
        if (GlobalVariables::currentLevel >= 21) PlayAnim(AddTimeImageBtn, "ScaleZoomOut");
    }
    // 4.
    if (std::fabs(counterTime - 10.0f) < 0.01f) {
        // The condition fits the one tick that lands on ten, so the sound is not started again in
        // the seconds after it. A clock raised above ten and run down again gets here once more.
        PlayAnim(clockHolder, "ClockLastTenSecondsAndEnd");
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_TimeCountDown();
    }
    // 5.
    SetTimerText();
}

void LevelTimer::SetTimerText() {
    const int t = static_cast<int>(counterTime);
    minutes = t / 60;
    seconds = t % 60;
    // While there is text the game goes on; without it the call falls through to TimeUp. So
    // anything that changes counterTime and then calls this can end the level.
    if (std::optional<std::string> text = ClockText(counterTime)) {
        if (timerText != nullptr) timerText->text = *text;
        if (headerTimerText != nullptr) headerTimerText->text = *text;
        return;
    }
    TimeUp();
}

void LevelTimer::TimeUp() {
    // 1.
    timeIsUp = true;
    StopTimerDecrease();
    GameEndShowInter();
    TimeUpDisableInteraction();
    if (timerText != nullptr) timerText->text = "00:00";
    if (headerTimerText != nullptr) headerTimerText->text = "00:00";
    // AddTime and AddOrRemoveTime call SetTimerText just while this is true, so clearing it keeps
    // them from entering TimeUp a second time.
    L::gameActive = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountDown();
    StopClockSmoke();
    L::hintsPowerActive = false;
    L::tipsMasterPowerActive = false;
    L::happyTimePowerActive = false;
    // 2. to 4.
    if (L::IsCareer()) {
        // The score is read when the panel opens, not here, so points booked within this half
        // second still count.
        Invoke([this] { ShowWinLosePopUpWithDelay(); }, 0.5f);
    } else if (L::IsTimeAttack()) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->Stop_GameplayMusic();
            sound->Play_Win();
        }
        ShowResultPanel(PopUp("TimeAttackEndMenu"));
        if (TimeAttackFinalText != nullptr) TimeAttackFinalText->text = std::to_string(L::mealEarningFinal);
    }
}

void LevelTimer::ShowResultPanel(GameObject* panel) {
    // The back key is inert on a result panel: it would otherwise open the
    // pause panel over it and its second press resume a game that is over.
    if (MenuPanels* panels = gameplay::Panels("the result's back-key context"))
        panels->ChangePopUpType(RESULT_POPUP_TYPE);
    gameplay::ShowPopUp(panel);
}

void LevelTimer::StopClockSmoke() {
    gameplay::SetActive(clockSmoke, false);
}

void LevelTimer::ShowCustomerSmoke(bool shown) const {
    gameplay::SetActive(Child(customerSmoke, 0), shown);
    gameplay::SetActive(Child(customerSmoke, 1), shown);
}

void LevelTimer::SetTipsAnimSpeed(float speed) const {
    if (tipsHolder == nullptr) return;
    // The animation sits on the first child of each tip. Speed 0 holds it in place for a pause and
    // 1 lets it run on.
    for (const auto& tip : tipsHolder->children())
        gameplay::SetAnimSpeed(Child(tip.get(), 0), speed);
}

GameObject* LevelTimer::PopUp(const char* name) const {
    // The path is searched just when popUps is not set.
    GameObject* holder = popUps != nullptr ? popUps : gameplay::FindAny("/Canvas/PopUps");
    return gameplay::FindDescendant(holder, name);
}

// ---- Time changes ----

void LevelTimer::ShowTimeLabel(const std::string& text, Color main, Color outline) {
    // "+10" is the name of the label object, not its text; the same label shows penalties and
    // other amounts.
    GameObject* label = AddTimeSecHolder != nullptr ? AddTimeSecHolder->Find("+10") : nullptr;
    if (label != nullptr) {
        if (Text* t = label->GetComponent<Text>()) {
            t->text = text;
            t->color = main;
        }
        if (Outline* o = label->GetComponent<Outline>()) o->effectColor = outline;
    }
    PlayAnim(AddTimeSecHolder, "AddTime");
}

// A positive n gets its plus sign here, while a negative one brings its minus from to_string.
void LevelTimer::AddOrRemoveTime(int n) {
    // 1.
    if (n >= 1)
        ShowTimeLabel("+" + std::to_string(n), Add2GreenMain, Add2GreenOutline);
    else
        ShowTimeLabel(std::to_string(n), Remove2RedMain, Color{1.0f, 1.0f, 1.0f, 1.0f});
    // 2.
    //    A bonus never lowers the clock: after the start video it may stand above its start.
    const float changed = std::min(counterTime + static_cast<float>(n), counterTimeStart);
    // With a start of 60, a bonus of 10 takes 55 to 60, not 65. A clock at 75 stays at 75, because
    // the capped value of 60 is lower than what it has. Penalties have no lower limit: 5 less 10
    // gives -5.
    counterTime = n > 0 ? std::max(counterTime, changed) : counterTime + static_cast<float>(n);
    // 3.
    PlayAnim(clockHolder, counterTime > 10.0f ? "ClockIdle" : "ClockLastTenSecondsAndEnd");
    // 4.
    if (L::gameActive) {
        // Outside an active game just counterTime changes, so a penalty during a pause or freeze
        // cannot end the level at once; the first tick after resuming finds it.
        ChangeDial(timeUnit * static_cast<float>(n) / 100.0f);
        SetTimerText(); // a penalty below zero ends the game here
    }
}

void LevelTimer::AddTime() {
    GlobalVariables* g = GlobalVariables::Instance();
    if (g == nullptr) return;
    // 1.
    const int balance = g->coinsNumNum();
    // A refusal leaves the coins and the clock untouched.
    if (balance < ADD_TIME_MIN_COINS) {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_NoMoney();
        PlayAnim(CoinHolderHolder, "NotEnoughCoins");
        return;
    }
    // Returns before anything is paid when the clock is already full enough.
    if (counterTime >= (L::timeVideoWatched ? VIDEO_CLOCK_SECONDS : 60.0f)) return;
    // 2.
    gameplay::SetInteractable(AddTimeImageBtn, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_PowerUp();
    // 3.
    const int newBalance = balance - Config::Load().gameAddTimeValue;
    // The new balance goes both to the running game and to the stored preferences, which are saved
    // at once so that a spent coin stays spent if the game quits right after.
    g->SetCoinsNumNum(newBalance);
    PlayerPrefs::SetInt(PersistentKeys::COINS, newBalance);
    PlayerPrefs::Save();
    // 4.
    ShowTimeLabel("+10", PowerMain, PowerOutline);
    // 5. The start video raises the clock to 75 s above its configured start; a purchase after
    //    it must not bring the clock back down to the start, so the ceiling rises with it.
    const float ceiling =
        L::timeVideoWatched ? std::max(counterTimeStart, VIDEO_CLOCK_SECONDS) : counterTimeStart;
    // Without the video and with a start of 60, 45 becomes 55 and 52 becomes 60. After the video
    // the step is 15 and the ceiling 75, so 50 becomes 65 and 65 becomes 75.
    counterTime = std::min(counterTime + (L::timeVideoWatched ? 15.0f : 10.0f), ceiling);
    // 6.
    if (counterTime <= 10.0f) {
        PlayAnim(clockHolder, "ClockLastTenSecondsAndEnd");
    } else {
        PlayAnim(clockHolder, "ClockIdle");
        // The clock is above ten again, so the countdown sound ends; TickOnce starts it anew when
        // ten is next reached.
        if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountDown();
    }
    // 7.
    if (L::gameActive) {
        SetTimerText();
        ChangeDial(timeUnit * 10.0f / 100.0f);
    }
    // 8.
    gameplay::SetInteractable(AddTimeImageBtn, true);
}

void LevelTimer::OnGoalReached() {
    // Replaces whatever time was left. Only the number changes here; the digits follow at the next
    // tick, which also ends the level if less than a second remains.
    counterTime = Config::Load().timeDecreaseTo;
}

void LevelTimer::TimeUpDisableInteraction() {
    // The shelves belong to the level, so without a LevelGenerator just the two clock buttons are
    // switched off.
    if (const L* level = L::Ins)
        level->SetShelvesInteractable(L::SIDE_FOOD_SLOTS, L::INGREDIENT_SLOTS, false);
    gameplay::SetInteractable(AddTimeImageBtn, false);
    gameplay::SetInteractable(StopTimeImageBtn, false);
}

// ---- Freeze, pause and resume ----

void LevelTimer::TimeFreeze() {
    // At least one second left on the clock; at 01:00 the displayed seconds read 0, and a
    // watched video must not go unrewarded then.
    if (static_cast<int>(counterTime) < 1) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_PowerUp();
    StartCoroutine(TimeFreezeSequence(), "LevelTimer.TimeFreeze");
}

// Holds the game for five seconds in a coroutine of its own, so StopTimerDecrease, which acts on
// tick_, does not cancel it.
Routine LevelTimer::TimeFreezeSequence() {
    timeFrezzeActive = true;
    L::timeFreezeActive = true;
    // This halts both the level clock and the customer's: each tick finds it false at its next
    // check and ends. Both therefore have to be started again below.
    L::gameActive = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->Pause_TimeCountDown();
    gameplay::SetAnimSpeed(clockHolder, 0.0f);
    for (GameObject* ice : iceHolders)
        PlayAnim(ice, "IceArriving");
    if (L::IsCareer()) PlayAnim(iceHolderCustomerTimer, "IceArriving");
    co_await WaitForSeconds(5.0f);
    // If the freeze runs out under a pause, it waits here until SetGameActive clears isPause;
    // otherwise the clock would start behind the pause panel.
    while (isPause)
        co_await NextFrame();
    if (SoundManager* sound = SoundManager::Instance()) sound->Resume_TimeCountDown();
    gameplay::SetAnimSpeed(clockHolder, 1.0f);
    for (GameObject* ice : iceHolders)
        PlayAnim(ice, "IceDeparting");
    if (L::IsCareer()) {
        PlayAnim(iceHolderCustomerTimer, "IceDeparting");
        // The customer's tick needs both flags, so they are set before ContinueCustomerTimer
        // starts it.
        L::customerActive = true;
        L::gameActive = true;
        if (L* level = L::Ins; level != nullptr && level->customerTimer != nullptr)
            level->customerTimer->ContinueCustomerTimer();
    }
    L::gameActive = true;
    L::timeFreezeActive = false;
    timeFrezzeActive = false;
    // Started last, with gameActive set and the freeze flags cleared; the clock goes on from the
    // counterTime it was frozen at.
    StartLevelTimer();
}

void LevelTimer::PauseGame() {
    L::gameActive = false;
    isPause = true;
    StopTimerDecrease();
    // The flags and the tick are dealt with in every mode; the steps below, for tips, smoke and
    // clock, are skipped in championship, as they are in SetGameActive.
    if (L::IsChampionship()) return;
    SetTipsAnimSpeed(0.0f);
    // Hidden under the same isMadCustomer test by which SetGameActive brings it back.
    if (L::isMadCustomer) ShowCustomerSmoke(false);
    gameplay::SetAnimSpeed(clockHolder, 0.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->Pause_TimeCountDown();
}

void LevelTimer::SetGameActive() {
    isPause = false;
    // Before the level has started, closing a panel just clears the pause flag, so the clock
    // cannot begin early.
    if (!L::gameStarted) return;
    L::gameActive = true;
    if (!L::IsChampionship()) {
        SetTipsAnimSpeed(1.0f);
        if (L::isMadCustomer) Invoke([this] { ShowCustomerSmoke(true); }, 0.5f);
        gameplay::SetAnimSpeed(clockHolder, 1.0f);
        if (SoundManager* sound = SoundManager::Instance()) sound->Resume_TimeCountDown();
        // During a freeze the clock is left to TimeFreezeSequence, which starts it at its end.
        if (!timeFrezzeActive) StartLevelTimer();
    }
    if (L::IsCareer())
        if (L* level = L::Ins; level != nullptr && level->customerTimer != nullptr)
            level->customerTimer->ContinueCustomerTimer();
}

// ---- Results ----

void LevelTimer::ShowWinLosePopUpWithDelay() {
    L* level = L::Ins;
    // 1. (the tutorial's arrows go with all the others below)
    SoundManager::resumeCountdownTime = 0.0f;
    // These sounds are stopped before Play_Win or Play_Lose is called below.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Stop_TimeCountDown();
        sound->Stop_CustomerMad();
        sound->Stop_CustomerMadDeparting();
        sound->Stop_CustomerHappyDeparting();
    }
    ShowCustomerSmoke(false);
    StopClockSmoke();
    if (level != nullptr) level->HideAllHintArrows();
    // 2. and 3.
    const int goal = L::LevelGoal();
    // Reaching the goal exactly is a win.
    const bool won = L::score >= goal;
    // 4.
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_GameplayMusic();
    GameObject* panel = nullptr;
    if (!won) {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_Lose();
        panel = PopUp("LoseMenu");
    } else {
        L::winGame = true;
        if (L::tutorial) {
            PlayerPrefs::SetInt(PersistentKeys::TUTORIAL_PASSED, 1);
            PlayerPrefs::Save();
        }
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_Win();
        panel = PopUp("WinMenu");
    }
    ShowResultPanel(panel);
    // 5.
    if (L::score != L::tipsEarningsFinal + L::mealEarningFinal)
        L::mealEarningFinal = L::score - L::tipsEarningsFinal;
    // Part of the label names: the two panels have the same labels, such as "GoalFinalWinText" and
    // "GoalFinalLoseText".
    const char* suffix = won ? "Win" : "Lose";
    // Looks inside the panel first and then by name elsewhere. A label found in neither place is
    // skipped.
    auto setText = [panel](const std::string& name, const std::string& value) {
        GameObject* o = gameplay::FindDescendant(panel, name);
        if (o == nullptr) o = gameplay::FindActive(name);
        if (o != nullptr)
            if (Text* t = o->GetComponent<Text>()) t->text = value;
    };
    // The meal part was just set to the score less the tips if the sums did not agree, so the two
    // lines add up: a score of 320 with 40 in tips shows 280 and 40.
    setText(std::string("IngredientsScore") + suffix + "Text", std::to_string(L::mealEarningFinal));
    setText(std::string("TipsScore") + suffix + "Text", std::to_string(L::tipsEarningsFinal));
    // Rich text colours just the score, green for a win and red for a loss; the goal after the
    // slash keeps the label's own colour, as in 320/300.
    setText(std::string("GoalFinal") + suffix + "Text",
            std::string(won ? "<color=#00ff00ff>" : "<color=#ff0000ff>") + std::to_string(L::score) +
                "</color>/" + std::to_string(goal));
    // A loss has no stars and records nothing for the world.
    if (!won) return;
    // 6.
    const int stars = StarsFor(L::score, goal);
    auto hide = [panel](const char* name) {
        gameplay::SetActive(gameplay::FindDescendant(panel, name), false);
    };
    // Stars are taken away, not added: three leaves the panel as it is, and nothing here shows a
    // holder again once it is hidden.
    if (stars == 2) hide("Star3Holder");
    if (stars == 1) {
        hide("Star2Holder");
        hide("Star3Holder");
    }
    // The stars go to the world selected at this moment, so the selection must not change before
    // the result is shown.
    if (GlobalVariables* g = GlobalVariables::Instance())
        g->ChangeStarsOnWorld(GlobalVariables::numberOfWorldSelected, stars);
    else
        Log::Error("[LevelTimer] no global state: the won level is not recorded");
}

void LevelTimer::GameEndShowInter() {
    // 1. and 2.
    const std::string stored =
        PlayerPrefsAES::GetString(PersistentKeys::LAST_SAVED_TIME, LAST_DATE_FORMAT_LATEST);
    const Date today = Today();
    // The default doubles as the mark for "nothing stored yet", in which case there is no date to
    // compare and isTodaysFirstTime keeps its value.
    if (stored != LAST_DATE_FORMAT_LATEST) {
        if (std::optional<Date> last = ParseDate(stored)) {
            // Sets the flag but does not clear it. A device clock turned back makes today the
            // smaller date and leaves the flag as it was.
            if (today > *last) isTodaysFirstTime = true;
        } else {
            Log::Warning("[LevelTimer] last_saved_time '" + stored + "' is not a date; it is replaced");
        }
    }
    // 3.
    GlobalVariables* g = GlobalVariables::Instance();
    // Without the global state or its counter the number is 0, which rules the ad out.
    const int games = g != nullptr && g->openGameNum ? g->openGameNum->Value() : 0;
    // An ad needs at least four counted games and a day that is not marked as new.
    if (!isTodaysFirstTime && games > 3)
        if (ModAd* ads = GameCtrl::ModAd()) ads->ShowInter("game_end_inter");
    // 4.
    PlayerPrefsAES::SetString(PersistentKeys::LAST_SAVED_TIME, FormatDate(today));
}

void LevelTimer::Describe(TypeInfo<LevelTimer>& t) {
    using T = LevelTimer;
    t.Field("timerImage", &T::timerImage);
    t.Field("timerText", &T::timerText);
    // Awake takes this value as the level's full time. counterTimeStart and timeUnit are not
    // registered, since Awake derives them from it.
    t.Field("counterTime", &T::counterTime);
    t.Field("TimeAttackFinalText", &T::TimeAttackFinalText);
    t.Field("CoinHolderHolder", &T::CoinHolderHolder);
    t.Field("AddTimeSecHolder", &T::AddTimeSecHolder);
    t.Field("AddTimeImageBtn", &T::AddTimeImageBtn);
    t.Field("StopTimeImageBtn", &T::StopTimeImageBtn);
    t.Field("clockHolder", &T::clockHolder);
    t.Field("clockSmoke", &T::clockSmoke);
    t.Field("customerSmoke", &T::customerSmoke);
    t.Field("popUps", &T::popUps);
    t.Field("tipsHolder", &T::tipsHolder);
    t.Field("iceHolders", &T::iceHolders);
    t.Field("iceHolderCustomerTimer", &T::iceHolderCustomerTimer);
    t.Field("headerTimerText", &T::headerTimerText);
    t.Method("StartLevelTimer", &T::StartLevelTimer);
    t.Method("StartTimerDecreaseForTut", &T::StartTimerDecreaseForTut);
    t.Method("StopTimerDecrease", &T::StopTimerDecrease);
    t.Method("AddOrRemoveTime", &T::AddOrRemoveTime);
    t.Method("PauseGame", &T::PauseGame);
    t.Method("SetGameActive", &T::SetGameActive);
    t.Method("ShowWinLosePopUpWithDelay", &T::ShowWinLosePopUpWithDelay);
    t.Method("GameEndShowInter", &T::GameEndShowInter);
    t.Method("TimeUpDisableInteraction", &T::TimeUpDisableInteraction);
    t.Method("OnGoalReached", &T::OnGoalReached);
    t.Method("AddTime", &T::AddTime);
    t.Method("TimeFreeze", &T::TimeFreeze);
}

} // namespace bc
