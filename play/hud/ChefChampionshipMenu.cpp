/*
 * Runs the end of a championship match from the judges' wait to the leaderboard. The wait is a
 * coroutine that plays the figure's clips, while the video offer can cut it short or hand control
 * back to it. Two flags steer it: judgesStarted_ lets the wait start once and leaderBoardShown_
 * lets the board arrive once, so the offer, the advert's answer and the clip event may come in any
 * order. The remaining methods look up a place's pictures and name and position its side foods.
 */
#include "play/hud/ChefChampionshipMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Text.h"
#include "menus/panels/MenuPanels.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"

#include <algorithm>
#include <string>

namespace bc {
namespace {
constexpr const char* LOG_PREFIX = "[ChefChampionshipMenu] ";
} // namespace

// ---- The judges' wait ----

void ChefChampionshipMenu::ShowChefChampionResult() {
    // The flag is set before the coroutine starts, so a second submit, or an offer closed later,
    // returns here instead of running two waits side by side.
    if (judgesStarted_) return;
    judgesStarted_ = true;
    gameplay::SetActive(WaitingForJudgesHolder, true);
    wait_ = StartCoroutine(JudgesWait(), "ChefChampionshipMenu.JudgesWait");
}

Routine ChefChampionshipMenu::JudgesWait() {
    co_await WaitForSeconds(JUDGES_ARRIVE_AFTER);
    gameplay::PlayAnim(WaitingForJudgesHolder, "WaitingForJudgesArriving");
    co_await WaitForSeconds(JUDGES_DECIDE_AFTER);
    // The clip's end raises the leaderboard event (HudAnimEvents).
    gameplay::PlayAnim(WaitingForJudgesHolder, "WaitingForJudgesDeparting");
}

void ChefChampionshipMenu::CloseWatchVideoReview() {
    // The departing clip is played just for an offer that is on screen, as this is also reached
    // when none is open.
    if (WatchVideoHolder != nullptr && WatchVideoHolder->activeInHierarchy())
        gameplay::PlayAnim(WatchVideoHolder, "WatchVideoDeparting");
    // With the board up, the waiting figure must not come back over it.
    if (leaderBoardShown_) return;
    gameplay::SetActive(WaitingForJudgesHolder, true);
    ShowChefChampionResult(); // nothing when the judges are at work already
}

// ---- The video offer ----

void ChefChampionshipMenu::OnWatchVideoYesClick() {
    ModAd* ads = GameCtrl::ModAd();
    // Without the module the answer is given here as "not watched", so the match goes on by the
    // same path as a refused video.
    if (ads == nullptr) {
        Log::Warning(std::string(LOG_PREFIX) + "no advertising module: no video, the judges take their time");
        OnJudgesVideoResult(false);
        return;
    }
    // The answer may come after the scene has gone.
    const Weak<ChefChampionshipMenu> self(this);
    // The callback holds a weak reference and not this, so an answer that arrives after the menu
    // is destroyed is dropped.
    ads->ShowVideo(VIDEO_PLACEMENT, [self](bool watched) {
        if (ChefChampionshipMenu* menu = self.get()) menu->OnJudgesVideoResult(watched);
    });
}

void ChefChampionshipMenu::OnJudgesVideoResult(bool watched) {
    if (!watched) {
        // Yes without a video is No: through the level controller, as No goes.
        if (LevelGenerator::Ins != nullptr)
            LevelGenerator::Ins->CloseWatchVideoReview();
        else
            CloseWatchVideoReview();
        // Leaving here keeps an unwatched video from reaching ShowLeaderBoard below, which would
        // skip the wait.
        return;
    }
    ShowLeaderBoard();
}

// ---- The leaderboard ----

void ChefChampionshipMenu::ShowLeaderBoard() {
    // The video's answer and the departing clip's event can both lead here; the second one returns
    // without replaying the arrival.
    if (leaderBoardShown_) return;
    leaderBoardShown_ = true;
    judgesStarted_ = true; // a wait not yet begun never will
    if (wait_.valid()) StopCoroutine(wait_);
    wait_ = {};
    // The figure and the offer make way, whichever of them is still up.
    gameplay::SetActive(WaitingForJudgesHolder, false);
    if (WatchVideoHolder != nullptr) WatchVideoHolder->SetActive(false);
    if (MenuPanels* panels = gameplay::Panels("the leaderboard's back-key context"))
        panels->ChangePopUpType(LEADERBOARD_POPUP_TYPE);
    gameplay::SetActive(ChampionshipLeaderBoard, true);
    gameplay::PlayAnim(ChampionshipLeaderBoard, "ChampionshipLeaderBoardArriving");
}

// Turns a 1-based place into an index: place 3 reads entry 2, while 0 or a place past the list is
// logged and gives null. The entry itself may be null too, so callers check the result.
GameObject* ChefChampionshipMenu::Place(int place) const {
    if (place < 1 || place > static_cast<int>(placeHolders.size())) {
        Log::Error(std::string(LOG_PREFIX) + "no place " + std::to_string(place) +
                   " on the leaderboard (it has " + std::to_string(placeHolders.size()) + ")");
        return nullptr;
    }
    return placeHolders[static_cast<std::size_t>(place - 1)];
}

GameObject* ChefChampionshipMenu::BurgerPictures(int place) const {
    GameObject* holder = Place(place);
    return holder != nullptr ? holder->Find("FoodHolder/DeliveryHolderPlace") : nullptr;
}

GameObject* ChefChampionshipMenu::SideFoodPictures(int place) const {
    GameObject* holder = Place(place);
    return holder != nullptr ? holder->Find("FoodHolder/DeliverySideFoodHolderPlace") : nullptr;
}

// Names are a list of their own, so the range is checked against its size and not against that of
// placeHolders.
Text* ChefChampionshipMenu::Name(int place) const {
    if (place < 1 || place > static_cast<int>(names.size())) {
        Log::Error(std::string(LOG_PREFIX) + "no name text for place " + std::to_string(place));
        return nullptr;
    }
    return names[static_cast<std::size_t>(place - 1)];
}

void ChefChampionshipMenu::SeatSideFoods(int place, int layers) const {
    GameObject* burger = BurgerPictures(place);
    GameObject* sides = SideFoodPictures(place);
    if (burger == nullptr || sides == nullptr || burger->childCount() == 0 || sides->childCount() == 0)
        return;
    // The test above guarantees at least one child, which std::clamp needs for its upper bound not
    // to fall below 1. With 10 pictures, 12 layers count as 10 and 0 as 1.
    const std::size_t top =
        static_cast<std::size_t>(std::clamp(layers, 1, static_cast<int>(burger->childCount())));
    const RectTransform& layer = burger->GetChild(top - 1)->rectTransform;
    const float layerEdge = layer.sizeDelta.y / 2.0f;
    // The top of the top layer, or with no layers the bottom of the first.
    const float base = burger->rectTransform.anchoredPosition.y + layer.anchoredPosition.y +
                       (layers > 0 ? layerEdge : -layerEdge);
    const RectTransform& side = sides->GetChild(0)->rectTransform;
    // Solves for the row position that puts the first side picture's lower edge at base +
    // SIDE_FOOD_GAP. With base 70, height 50 and the picture at 5 within the row, the row goes to
    // 70 - 14 + 25 - 5 = 76, and the picture's lower edge lies at 76 + 5 - 25 = 56.
    sides->rectTransform.anchoredPosition.y =
        base + SIDE_FOOD_GAP + side.sizeDelta.y / 2.0f - side.anchoredPosition.y;
}

void ChefChampionshipMenu::Describe(TypeInfo<ChefChampionshipMenu>& t) {
    using C = ChefChampionshipMenu;
    t.Field("WaitingForJudgesHolder", &C::WaitingForJudgesHolder);
    t.Field("WatchVideoHolder", &C::WatchVideoHolder);
    t.Field("ChampionshipLeaderBoard", &C::ChampionshipLeaderBoard);
    t.Field("placeHolders", &C::placeHolders);
    t.Field("names", &C::names);
    t.Field("rewardText", &C::rewardText);
    t.Method("ShowChefChampionResult", &C::ShowChefChampionResult);
    t.Method("CloseWatchVideoReview", &C::CloseWatchVideoReview);
    t.Method("OnWatchVideoYesClick", &C::OnWatchVideoYesClick);
    t.Method("ShowLeaderBoard", &C::ShowLeaderBoard);
}

} // namespace bc
