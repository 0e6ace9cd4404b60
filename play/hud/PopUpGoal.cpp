/*
 * Fills the goal pop-up and remembers whether the pointing finger is still wanted. Each opening
 * refreshes the career title and the finger from the stored setting, and Play turns that setting
 * off. The other methods are called from outside to set the texts, unlock the offers or hide the
 * video offer; unlocking a power also saves a preference.
 */
#include "play/hud/PopUpGoal.h"

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelFlags.h"
#include "state/GlobalVariables.h"
#include "state/PersistentKeys.h"

#include <string>

namespace bc {
namespace {

using gameplay::Child;

// Children are picked by position: 0 is the button, 0 and 2 are tinted white, and 3 is hidden.
// Reordering an offer's children in the scene would change the wrong objects.
void UnlockOffer(GameObject* offer) {
    if (offer == nullptr) return;
    GameObject* button = Child(offer, 0);
    gameplay::TintWhite(button);
    gameplay::TintWhite(Child(offer, 2));
    gameplay::SetActive(Child(offer, 3), false);
    gameplay::SetInteractable(button, true);
}

std::string LevelTitle() {
    return "LEVEL " + std::to_string(GlobalVariables::currentLevel);
}

} // namespace

// The setting is created on first use, so Awake, OnEnable and OnButtonPlayClick can each ask for
// it without relying on which runs first.
ESBool& PopUpGoal::Finger() {
    if (!isShowFinger) isShowFinger.emplace(PersistentKeys::IS_SHOW_FINGER, true, true);
    return *isShowFinger;
}

void PopUpGoal::Awake() {
    (void)Finger();
}

void PopUpGoal::OnEnable() {
    // A Time Attack game keeps the title "Time Attack" that its set-up gave it.
    if (TextHeaderGoalLevel != nullptr && LevelFlags::IsCareer()) TextHeaderGoalLevel->text = LevelTitle();
    // Read at each opening, so the finger stays away once Play has been clicked.
    gameplay::SetActive(fingerImg, Finger().Value());
}

// Just the coin count is written here; the goal number comes from SetGoalPopUpContent. Without the
// text or the global state, the old text stays.
void PopUpGoal::SetStartGoalAndStartCoin() {
    GlobalVariables* g = GlobalVariables::Instance();
    if (NumberOfCoinsGoalText != nullptr && g != nullptr)
        NumberOfCoinsGoalText->text = std::to_string(g->coinsNumNum());
}

// In the championship neither branch applies, so the texts keep what they had. A career level 12
// is titled "LEVEL 12" and its goal is written as a plain number.
void PopUpGoal::SetGoalPopUpContent() {
    if (LevelFlags::IsTimeAttack()) {
        if (TextHeaderGoalLevel != nullptr) TextHeaderGoalLevel->text = "Time Attack";
    } else if (LevelFlags::IsCareer()) {
        if (TextHeaderGoalLevel != nullptr) TextHeaderGoalLevel->text = LevelTitle();
        if (StartGoalText != nullptr) StartGoalText->text = std::to_string(LevelFlags::LevelGoal());
    }
}

void PopUpGoal::SetHintArrowsHolderContent() {
    UnlockOffer(HintArrowsHolder);
}

// Works on the second power, as child indices start at 0. The preference is saved at once, so the
// unlock does not hang on a later save.
void PopUpGoal::SetPowersHolder31() {
    UnlockOffer(Child(PowersHolder, 1));
    PlayerPrefs::SetInt(PersistentKeys::BOOST_MAGNET, 1);
    PlayerPrefs::Save();
}

// The same steps for the third power, at index 2, under its own key.
void PopUpGoal::SetPowersHolder47() {
    UnlockOffer(Child(PowersHolder, 2));
    PlayerPrefs::SetInt(PersistentKeys::BOOST_HAPPINES, 1);
    PlayerPrefs::Save();
}

void PopUpGoal::HideWatchVideoHolder() {
    gameplay::SetActive(WatchVideoHolder, false);
}

// The setting is changed as well as the picture: hiding the picture alone would let OnEnable bring
// the finger back at the next opening.
void PopUpGoal::OnButtonPlayClick() {
    Finger().SetValue(false);
    gameplay::SetActive(fingerImg, false);
}

void PopUpGoal::Describe(TypeInfo<PopUpGoal>& t) {
    using P = PopUpGoal;
    t.Field("TextHeaderGoalLevel", &P::TextHeaderGoalLevel);
    t.Field("NumberOfCoinsGoalText", &P::NumberOfCoinsGoalText);
    t.Field("StartGoalText", &P::StartGoalText);
    t.Field("HintArrowsHolder", &P::HintArrowsHolder);
    t.Field("PowersHolder", &P::PowersHolder);
    t.Field("WatchVideoHolder", &P::WatchVideoHolder);
    t.Field("fingerImg", &P::fingerImg);
    t.Method("SetStartGoalAndStartCoin", &P::SetStartGoalAndStartCoin);
    t.Method("SetGoalPopUpContent", &P::SetGoalPopUpContent);
    t.Method("SetHintArrowsHolderContent", &P::SetHintArrowsHolderContent);
    t.Method("SetPowersHolder31", &P::SetPowersHolder31);
    t.Method("SetPowersHolder47", &P::SetPowersHolder47);
    t.Method("HideWatchVideoHolder", &P::HideWatchVideoHolder);
    t.Method("OnButtonPlayClick", &P::OnButtonPlayClick);
}

} // namespace bc
