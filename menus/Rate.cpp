/*
 * Handles the player's answer to the rating pop-up. Waking reads the stored start counter, builds
 * the store address and hooks up the buttons. A star press or a refusal is written to PlayerPrefs
 * first; the visible part, lit stars, store page and closing, comes after it. Closing goes through
 * the scene's MenuManager, and OnDestroy takes the click listeners off again.
 */
#include "menus/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/BuildSettings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "menus/MenuManager.h"
#include "state/PersistentKeys.h"

#include <functional>

namespace bc {
namespace {

namespace Keys = PersistentKeys;
constexpr std::string_view LOG_PREFIX = "[Rate] ";
// Relative to the pop-up's own object. The closing slash matters, because LightStars appends the
// star's part directly.
constexpr const char* STARS_HOLDER = "AnimationHolder/Body/ContentHolder/StarsHolder/";

} // namespace

void Rate::Describe(TypeInfo<Rate>& t) {
    // The registered name "HideRateMenu" is bound to HideRateMenuAt, the form that takes a panel
    // path as text; the public HideRateMenu takes an object.
    t.Field("starButtons", &Rate::starButtons)
        .Field("noThanksButton", &Rate::noThanksButton)
        .Method("RateClicked", &Rate::RateClicked)
        .Method("NoThanks", &Rate::NoThanks)
        .Method("ShowRateMenu", &Rate::ShowRateMenu)
        .Method("HideRateMenu", &Rate::HideRateMenuAt);
}

void Rate::Awake() {
    // The counter reads 0 when the key has never been stored.
    appStartedNumber = PlayerPrefs::GetInt(Keys::APP_STARTED_NUMBER, 0);
    rateUrlAndroid = BuildSettings::Get("storePagePrefix");
    // Nothing is put between the two settings, so the prefix has to end exactly where the
    // application identifier begins.
    rateURL = rateUrlAndroid + BuildSettings::Get("applicationId");

    // A wrong count is logged but does not stop the wiring: the loop below hooks up the buttons
    // that are there.
    if (starButtons.size() != STARS)
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has " +
                   std::to_string(starButtons.size()) + " star buttons instead of " + std::to_string(STARS));
    // The actions capture this component, so each listener is kept with a weak reference to its
    // button for OnDestroy to remove. A null button is skipped.
    auto wire = [this](Button* button, std::function<void()> action) {
        if (button != nullptr)
            listeners_.emplace_back(Weak<Button>(button), button->onClick.AddListener(std::move(action)));
    };
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        // Index 0 means one star and index 4 means five. The number is captured by value, since
        // the loop has moved on by the time of a click.
        const int stars = static_cast<int>(i) + 1;
        wire(starButtons[i], [this, stars] { RateClicked(stars); });
    }
    if (noThanksButton == nullptr)
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no decline button");
    wire(noThanksButton, [this] { NoThanks(); });
}

void Rate::OnDestroy() {
    // A button may be gone before this component; its weak reference is then null and there is
    // nothing to remove.
    for (const auto& [button, listener] : listeners_)
        if (Button* b = button.get()) b->onClick.RemoveListener(listener);
    listeners_.clear();
}

// The answer is stored before the routine starts, so it holds even if the game is closed while the
// stars are showing. Setting rateClicked makes later presses return at once, so a second star
// cannot start a second sequence.
void Rate::RateClicked(int number) {
    if (rateClicked) return;
    alreadyRated = 1;
    StoreAnswered();
    rateClicked = true;
    StartCoroutine(StarSequence(number), "Rate.StarSequence");
}

// One to three stars light up, wait half a second and close the pop-up; four or five also open the
// store page. For example, 3 fails the test against STORE_PAGE_FROM (4) and stays on the pop-up,
// while 4 goes to the store. Another number is logged and leaves the pop-up open.
Routine Rate::StarSequence(int number) {
    if (number >= 1 && number < STORE_PAGE_FROM) {
        LightStars(number);
        co_await WaitForSeconds(STAR_SECONDS);
        HideRateMenu(gameObject());
    } else if (number >= STORE_PAGE_FROM && number <= STARS) {
        LightStars(number);
        Application::OpenURL(rateURL);
        co_await WaitForSeconds(STAR_SECONDS);
        // The hide deactivates the pop-up 0.1 s from now, which ends this
        // routine: what is left repeats what the press already stored.
        HideRateMenu(gameObject());
        co_await WaitForSeconds(STAR_SECONDS);
    } else {
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + ": RateClicked(" +
                   std::to_string(number) + ") names no star (1.." + std::to_string(STARS) + ")");
    }
    co_await NextFrame();
    // Writes the same 1 that RateClicked stored, so it makes no difference whether the routine
    // lives long enough to get here.
    StoreAnswered();
}

// Lights the stars from the first up to the pressed one: 3 switches on StarBG1/Star1,
// StarBG2/Star2 and StarBG3/Star3. A star that is not found is logged and the rest still light.
void Rate::LightStars(int number) {
    for (int n = 1; n <= number; ++n) {
        const std::string path =
            std::string(STARS_HOLDER) + "StarBG" + std::to_string(n) + "/Star" + std::to_string(n);
        if (GameObject* star = gameObject()->Find(path))
            star->SetActive(true);
        else
            Log::Error(std::string(LOG_PREFIX) + "no \"" + path + "\" under " + gameObject()->GetPath());
    }
}

void Rate::NoThanks() {
    alreadyRated = 1;
    StoreAnswered();
    // The pop-up is looked up by name in the current world, not taken from this component. If it
    // is not found, the answer is already stored and HideRateMenu ignores the null.
    GameObject* popUp = World::Current().Find("PopUpRate");
    if (popUp == nullptr) Log::Error(std::string(LOG_PREFIX) + "no \"PopUpRate\" to close");
    HideRateMenu(popUp);
}

void Rate::ShowRateMenu() {
    if (Animator* animator = gameObject()->GetComponent<Animator>())
        animator->Play("Open");
    else
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no animator");
}

void Rate::HideRateMenu(GameObject* menu) {
    // Null is accepted quietly, so callers can pass on the result of a lookup that found nothing.
    if (menu == nullptr) return;
    if (MenuManager* manager = MenuManager::Ins)
        manager->ClosePopUpMenu(menu);
    else
        Log::Error(std::string(LOG_PREFIX) + "no menu manager to close " + menu->GetPath() + " through");
}

// An empty path closes this pop-up. Another path needs the manager to turn it into an object, so
// the manager is checked here before HideRateMenu checks it again.
void Rate::HideRateMenuAt(std::string menu) {
    if (menu.empty()) {
        HideRateMenu(gameObject());
    } else if (MenuManager* manager = MenuManager::Ins) {
        HideRateMenu(manager->Panel(menu));
    } else {
        Log::Error(std::string(LOG_PREFIX) + "no menu manager to close " + menu + " through");
    }
}

void Rate::StoreAnswered() {
    PlayerPrefs::SetInt(Keys::ALREADY_RATED, 1);
    // Saved straight after the change, so the answer does not depend on a later save.
    PlayerPrefs::Save();
}

} // namespace bc
