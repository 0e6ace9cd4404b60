/*
 * Shows the progress of the selected world on a fixed set of level buttons. Refresh sets the
 * title, reads the world's entries and passes each to ShowButton, which sets the locked look,
 * stars and press state and queues an animator state in looks_. PlayLooks plays what it can at
 * once, and Update calls it every frame for those still waiting. The buttons are reused between
 * worlds, so each refresh must overwrite everything the previous one set.
 */
#include "menus/LevelsChooseHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedUtil.h"
#include "menus/MainSceneCtrl.h"
#include "menus/WorldSelection.h"
#include "state/GlobalVariables.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc {

namespace {

constexpr std::size_t UNLOCKED_CHILD = 1;
constexpr std::size_t LOCKED_CHILD = 2;

std::string TitleKey(int code) {
    return "MainScene_WorldChooserMenu_WorldsHolder_World" +
           std::to_string(world_selection::WorldNumber(code)) + "_WorldText";
}

// Entries are texts: "-1" is locked, "0" is open without stars and "1" to "3" are stars won. All
// the needed children are checked first, so an incomplete button is logged and left as it was.
void ShowButton(GameObject& button, const std::string& entry, std::vector<LevelsChooseHolder::Look>& looks) {
    GameObject* unlocked = button.GetChild(UNLOCKED_CHILD);
    GameObject* locked = button.GetChild(LOCKED_CHILD);
    GameObject* stars = unlocked != nullptr ? unlocked->Find("StarsHolder") : nullptr;
    if (unlocked == nullptr || locked == nullptr || stars == nullptr) {
        Log::Error("[LevelsChooseHolder] level button " + button.name +
                   " lacks its \"Unlocked\" child with \"StarsHolder\" or its locked child");
        return;
    }
    // All three stars go dark first, because the button may still show those of another world;
    // only the ones won are lit again below.
    for (std::size_t s = 0; s < 3; ++s)
        if (GameObject* star = stars->GetChild(s)) star->SetActive(false);
    Button* press = button.GetComponent<Button>();
    const bool isLocked = entry == "-1";
    if (press != nullptr) press->interactable = !isLocked;
    unlocked->SetActive(!isLocked);
    locked->SetActive(isLocked);
    if (Animator* sparkle = unlocked->GetComponent<Animator>())
        looks.push_back({Weak<Animator>(sparkle), entry == "0" ? "LevelSelectSparkleIdle" : "New State"});
    if (isLocked) return;
    // Only a single character from 1 to 3 counts: "2" lights the first two stars, while "0" or
    // "12" lights none and the level stays open.
    const int won = entry.size() == 1 && entry[0] >= '1' && entry[0] <= '3' ? entry[0] - '0' : 0;
    for (int s = 0; s < won; ++s)
        if (GameObject* star = stars->GetChild(static_cast<std::size_t>(s))) star->SetActive(true);
}

} // namespace

void LevelsChooseHolder::Describe(TypeInfo<LevelsChooseHolder>& t) {
    t.Field("LevelChooseText", &LevelsChooseHolder::LevelChooseText)
        .Field("Levels", &LevelsChooseHolder::Levels)
        .Method("Refresh", &LevelsChooseHolder::Refresh);
}

void LevelsChooseHolder::OnEnable() {
    Refresh();
}

void LevelsChooseHolder::Update() {
    PlayLooks();
}

void LevelsChooseHolder::PlayLooks() {
    // While the list is being shown its buttons' animators are not active
    // yet; they take their state on the list's first update.
    std::vector<Look> waiting;
    for (Look& look : looks_) {
        Animator* animator = look.animator.get();
        if (animator == nullptr) continue;
        // An active animator plays its state once and leaves the queue; a destroyed one was
        // dropped above. The state is a plain character pointer, so wrapping the literal in a
        // string_view makes the test below compare text, not addresses.
        if (animator->gameObject()->activeInHierarchy())
            animator->Play(look.state);
        else if (look.state != std::string_view("New State"))
            waiting.push_back(look);
    }
    looks_ = std::move(waiting);
}

void LevelsChooseHolder::Refresh() {
    const int code = GlobalVariables::numberOfWorldSelected;
    // 1.
    if (world_selection::IsOpen(code) && LevelChooseText != nullptr)
        LevelChooseText->text = LocalizedUtil::ToLocalized(TitleKey(code));
    // 2.
    GlobalVariables* globals = GlobalVariables::Instance();
    const std::vector<std::string>* entries = globals != nullptr ? globals->WorldStars(code) : nullptr;
    if (entries == nullptr || Levels == nullptr) {
        Log::Error("[LevelsChooseHolder] no progress of world code " + std::to_string(code) +
                   " or no level buttons to show it on");
        return;
    }
    // States still queued from an earlier refresh would otherwise play over the new ones, such as
    // a sparkle on a level that is now locked.
    looks_.clear();
    for (std::size_t i = 0; i < LEVEL_BUTTONS; ++i) {
        GameObject* button = Levels->GetChild(i);
        if (button == nullptr) {
            Log::Error("[LevelsChooseHolder] no level button " + std::to_string(i + 1));
            return;
        }
        // A button beyond the end of the entries counts as locked: with 40 entries, levels 41 to
        // 60 get "-1".
        ShowButton(*button, i < entries->size() ? (*entries)[i] : std::string("-1"), looks_);
    }
    // If the list is already visible, its looks change right away without waiting for the next
    // Update.
    PlayLooks();
    // The hand points at level 1 until it has been pressed once.
    if (MainSceneCtrl* ctrl = MainSceneCtrl::Ins) ctrl->ShowLevelFinger();
}

} // namespace bc
