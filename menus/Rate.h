#pragma once
// The rating pop-up "PopUpRate" of the main menu: five star buttons and a
// "No thanks". The first star pressed answers for good ("alreadyRated" = 1):
// the stars up to it light up, four or five of them open the game's store
// page, and the pop-up closes. When the prompt comes is the menu manager's
// business; appStartedNumber is the start counter as the pop-up read it
// when it woke.
//
// The store page is the build settings' "storePagePrefix" followed by their
// "applicationId" (engine/device/BuildSettings.h), read when the pop-up wakes.
// The star images are AnimationHolder/Body/ContentHolder/StarsHolder/StarBG<n>/Star<n>.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <string>
#include <utility>
#include <vector>

namespace bc {

class Button;
class GameObject;

class Rate : public Component {
public:
    static constexpr int STARS = 5;
    static constexpr int STORE_PAGE_FROM = 4; // this many stars and more open the store page
    static constexpr float STAR_SECONDS = 0.5f;

    // The stored "appStartedNumber", as read when the pop-up woke.
    static inline int appStartedNumber = 0;
    // 1 once the player rated or declined ("alreadyRated").
    static inline int alreadyRated = 0;

    std::string rateUrlAndroid; // the store page prefix
    std::string rateURL;        // the prefix and the application identifier
    bool rateClicked = false;   // a star was pressed

    // The star buttons, one to five stars in order, and the decline button;
    // wired when the pop-up wakes.
    std::vector<Button*> starButtons;
    Button* noThanksButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // A star button: number of stars, 1 to 5. Only the first press counts.
    void RateClicked(int number);
    // The decline button: answered for good, the pop-up closes.
    void NoThanks();
    // Plays "Open" on the pop-up's animator.
    void ShowRateMenu();
    // Closes the panel through the scene's menu manager (its pop-up hide).
    void HideRateMenu(GameObject* menu);

    static void Describe(TypeInfo<Rate>& t);

private:
    Routine StarSequence(int number);
    void LightStars(int number);
    // The button form: a panel path as the menu manager reads it ("" is this pop-up).
    void HideRateMenuAt(std::string menu);
    static void StoreAnswered();

    std::vector<std::pair<Weak<Button>, int>> listeners_; // each wired button and its listener
};

} // namespace bc
