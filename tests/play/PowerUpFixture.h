/*
 * Builds the power-up part of the gameplay test scene in code and gives tests short ways to read
 * it. SetUp registers the component types and stores a hook in preBuild; Build() later runs that
 * hook on the sleeping scene, so objects, references and sound channels are in place before play
 * begins. The member pointers are null until then, so a test calls Build() before using them.
 * Heard() empties the audio system's record, so what it returns depends on when it was last
 * called.
 */
#pragma once
// The gameplay scene of the level-play tests with the pieces the power-ups
// use added: the goal pop-up's coin text, the header's coin counter, the
// patience bar's holder "CustomerTimer", the bought markers under
// "PowerslHolder", the power-up panel with its two buttons, and the sound
// channels with the sound facade, so a test hears what a player would.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/powerups/Boosts.h"
#include "play/powerups/PowerUps.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioPlayer.h"
#include "presentation/RegisterPresentationTypes.h"
#include "presentation/SoundManager.h"
#include "tests/play/GameplayFixture.h"
#include "tests/play/SoundFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace bc::test {

// A controller whose states are the given names, each a one-second clip.
inline std::shared_ptr<const AnimatorController> StatesController(const std::vector<std::string>& names) {
    // Each state has the same name as its clip, so a test can compare the animator's current state
    // with the names passed in here. Callers list the resting state first.
    auto controller = std::make_shared<AnimatorController>();
    controller->path = "test";
    for (const std::string& name : names) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 1.0f;
        controller->states.push_back(AnimatorState{name, clip, 1.0f});
    }
    return controller;
}

class PowerUpTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        RegisterPresentationTypes();
        RegisterPowerUpTypes();
        // The hook is only stored here and runs inside Build(). A derived fixture may replace it
        // after calling this SetUp, but must then call BuildPowerUpPieces itself, as
        // LevelOpeningTest does.
        preBuild = [this](LevelGenerator&) { BuildPowerUpPieces(); };
    }

    static Animator* Animated(GameObject* o, const std::vector<std::string>& states) {
        auto* a = o->AddComponent<Animator>();
        a->SetController(StatesController(states));
        return a;
    }

    // Called by Build() while the scene is still asleep.
    void BuildPowerUpPieces() {
        // The canvas, "PopUps" and "PopUpGoal" must already have been created by the base fixture,
        // since the results are used without a check.
        GameObject* canvas = world.FindAny("/Canvas");
        GameObject* popUps = canvas->Find("PopUps");
        GameObject* goalPopUp = popUps->Find("PopUpGoal");
        goalPopUp->SetActive(true);
        coinsText = goalPopUp->CreateChild("NumberOfCoinsGoal")->AddComponent<Text>();
        // Starts from the current balance, so the text and the stored coins agree before a
        // purchase.
        coinsText->text = std::to_string(Balance());
        powersHolder = goalPopUp->CreateChild("PowerslHolder");
        // The creation order fixes the child indices that Marker(k) uses: 0 is Hints, 1 is
        // TipMaster and 2 is HappyTime.
        for (const char* offer : {"Hints", "TipMaster", "HappyTime"}) {
            GameObject* o = powersHolder->CreateChild(offer);
            // The bought marker is found by child index, not by name, so the parts before it must
            // exist to give it its place.
            for (int c = 0; c < 5; ++c)
                o->CreateChild("Part" + std::to_string(c));
            o->GetChild(Boosts::BOUGHT_MARKER)->SetActive(false);
        }
        boosts = goalPopUp->AddComponent<Boosts>();

        coinsHolder = canvas->CreateChild("HeaderHolder")->CreateChild("CoinsHolder");
        (void)Animated(coinsHolder, {"CoinsIdle", "NotEnoughCoins"});
        customerTimerHolder = canvas->CreateChild("CustomerTimer");
        (void)Animated(customerTimerHolder, {"CustomerTimerIdle"});

        GameObject* panel = canvas->CreateChild("PowerUps");
        powerUps = panel->AddComponent<PowerUps>();
        // Both buttons are created under this holder, so hiding it hides them as well, while the
        // panel object itself stays active.
        powerUps->ChampionshipHolder = panel->CreateChild("ChampionshipHolder");
        // Takes the panel's fields by reference so one body can fill either set. The button starts
        // locked: grey, not interactable and with its lock picture showing, which is the state
        // SetStopImage and SetAddTimeImage undo.
        auto button = [&](const char* name, Image*& picture, Button*& btn, Image*& lock, Animator*& anim) {
            GameObject* b = powerUps->ChampionshipHolder->CreateChild(name);
            picture = b->AddComponent<Image>();
            picture->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
            btn = b->AddComponent<Button>();
            btn->interactable = false;
            anim = Animated(b, {"Idle", PowerUps::SHAKE_STATE});
            lock = b->CreateChild("Locked")->AddComponent<Image>();
        };
        button("StopTimeImage", powerUps->StopTimeImage, powerUps->stopTimeImgBtn, powerUps->LockedStopTime,
               powerUps->stopTimeAnim);
        button("AddTimeImage", powerUps->AddTimeImage, powerUps->addTimeImgBtn, powerUps->LockedAddTime,
               powerUps->addTimeAnim);
        level->powerUps = powerUps;
        // The timer gets the very objects the panel uses, so both act on the same buttons.
        timer->AddTimeImageBtn = powerUps->AddTimeImage->gameObject();
        timer->StopTimeImageBtn = powerUps->StopTimeImage->gameObject();

        BuildSound();
    }

    void BuildSound() { BuildSoundChannels(world); }

    // The clips started since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> clips;
        // Taking the record also clears it, so a call whose result is dropped discards the sounds
        // made so far.
        for (const PlayedSound& p : world.Service<AudioSystem>().TakeRecent())
            clips.push_back(p.clip);
        return clips;
    }

    [[nodiscard]] bool Marker(int k) const {
        return powersHolder->GetChild(static_cast<std::size_t>(k))
            ->GetChild(Boosts::BOUGHT_MARKER)
            ->activeSelf();
    }
    // The object must carry an Animator, because the component is used without a check.
    [[nodiscard]] static std::string_view State(const GameObject* o) {
        return o->GetComponent<Animator>()->currentStateName();
    }

    // Pointers into objects the world owns. They are set by BuildPowerUpPieces and must not be
    // deleted here.
    Boosts* boosts = nullptr;
    PowerUps* powerUps = nullptr;
    Text* coinsText = nullptr;
    GameObject* powersHolder = nullptr;
    GameObject* coinsHolder = nullptr;
    GameObject* customerTimerHolder = nullptr;
};

} // namespace bc::test
