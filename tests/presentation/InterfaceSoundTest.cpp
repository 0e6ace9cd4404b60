// The sound settings dialog and the interface sounds (clicking buttons,
// objects that sound when shown).

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "menus/panels/MenuPanels.h"
#include "presentation/AutoAudioBtn.h"
#include "presentation/PlaySfxOnEnable.h"
#include "presentation/SoundSettings.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InterfaceSoundTest : public SoundTest {
protected:
    void SetUp() override {
        // The base opens the preference store, and the channels read their volumes from it, so it
        // has to run before BuildAudio.
        SoundTest::SetUp();
        BuildAudio();
        BuildFacade();
    }
    void TearDown() override { SoundTest::TearDown(); }

    // Builds the dialog with both marks assigned before it wakes, then steps once so that its
    // Start runs. The marks are set from the channels at that time, so a test gives the channels
    // their volumes before calling this. Sounds made up to then are dropped from the record. The
    // world owns the returned component.
    SoundSettings* OpenSettings() {
        SoundSettings* settings = nullptr;
        MakeObject(world_, "PopUpSettings", nullptr, [&](GameObject& o) {
            sfxMark = o.CreateChild("SfxOff");
            musicMark = o.CreateChild("MusicOff");
            settings = o.AddComponent<SoundSettings>();
            settings->sfxOffImg = sfxMark;
            settings->musicOffImg = musicMark;
        });
        world_.Step(); // Start
        (void)audio().TakeRecent();
        return settings;
    }

    GameObject* sfxMark = nullptr;
    GameObject* musicMark = nullptr;
};

TEST_F(InterfaceSoundTest, TheDialogShowsTheOffMarkOfEachSilencedChannel) {
    sfx->SetVol(0.0f);
    // At 0.6 the music is turned down but not silent, so its mark must stay hidden.
    music->SetVol(0.6f);
    OpenSettings();
    EXPECT_TRUE(sfxMark->activeSelf());
    EXPECT_FALSE(musicMark->activeSelf());
}

TEST_F(InterfaceSoundTest, ASwitchTogglesBetweenSilenceAndFullVolumeNotBackToAnEarlierVolume) {
    sfx->SetVol(0.5f);
    SoundSettings* settings = OpenSettings();
    EXPECT_FALSE(sfxMark->activeSelf());
    settings->SoundOnOff();
    EXPECT_EQ(sfx->Vol(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SfxVol", -1.0f), 0.0f);
    EXPECT_TRUE(sfxMark->activeSelf());
    settings->SoundOnOff();
    // The switch goes from 0.5 to 0 and then to 1. The earlier 0.5 is not remembered anywhere the
    // switch would look.
    EXPECT_EQ(sfx->Vol(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SfxVol", -1.0f), 1.0f);
    EXPECT_FALSE(sfxMark->activeSelf());
    EXPECT_EQ(music->Vol(), 1.0f);
}

TEST_F(InterfaceSoundTest, TheMusicSwitchActsOnTheMusicChannel) {
    SoundSettings* settings = OpenSettings();
    // The facade is used first so that the switch is tested after it has acted on the music; the
    // source's volume must still drop to zero.
    sound->Switch_HallMusic();
    settings->MusicOnOff();
    EXPECT_EQ(music->Vol(), 0.0f);
    EXPECT_EQ(music->Source()->volume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1.0f), 0.0f);
    EXPECT_TRUE(musicMark->activeSelf());
    EXPECT_EQ(sfx->Vol(), 1.0f);
    settings->MusicOnOff();
    EXPECT_EQ(music->Vol(), 1.0f);
    EXPECT_FALSE(musicMark->activeSelf());
}

TEST_F(InterfaceSoundTest, TheDialogCreatesItsSavedValuesWithTheirDefaults) {
    // These keys belong to the encrypted store and start with a small letter, unlike the channels'
    // SfxVol and MusicVol in the plain store. They must be absent here, or the checks below would
    // not show that the dialog created them.
    ASSERT_FALSE(PlayerPrefsAES::hasKey("sfxVol"));
    SoundSettings* settings = OpenSettings();
    EXPECT_TRUE(PlayerPrefsAES::hasKey("sfxVol"));
    EXPECT_TRUE(PlayerPrefsAES::hasKey("musicVol"));
    EXPECT_EQ(settings->sfxVol->Value(), 1.0f);
    EXPECT_EQ(settings->musicVol->Value(), 1.0f);
    // The switches leave them alone.
    settings->SoundOnOff();
    // SoundOnOff silences the channel, yet the dialog's own saved value stays at 1, so the two
    // must not be taken for one setting.
    EXPECT_EQ(PlayerPrefsAES::GetFloat("sfxVol", -1.0f), 1.0f);
}

// The scene's menu manager, as far as closing a pop-up goes.
class ClosingPanels : public MenuPanels {
public:
    // Records the menu and leaves it active, so a test can tell a dialog that was handed over from
    // one that hid itself.
    void ClosePopUpMenu(GameObject* menu) override { closed = menu; }
    GameObject* closed = nullptr;
};

TEST_F(InterfaceSoundTest, ClosingClicksAndHandsTheDialogToTheMenus) {
    SoundSettings* settings = OpenSettings();
    // The menus are added after the dialog has started, so it has to find them at the moment of
    // closing.
    auto* panels = world_.CreateObject("Canvas")->AddComponent<ClosingPanels>();
    settings->OnCloseBtnClick();
    EXPECT_EQ(panels->closed, settings->gameObject());
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/ButtonClick@1.00"));
}

TEST_F(InterfaceSoundTest, ClosingWithoutTheMenusHidesTheDialog) {
    SoundSettings* settings = OpenSettings();
    // No menu manager exists in this world, so the dialog falls back to deactivating its own
    // object.
    settings->OnCloseBtnClick();
    EXPECT_FALSE(settings->gameObject()->activeSelf());
}

TEST_F(InterfaceSoundTest, AButtonClicksWhenTappedNotWhenPressed) {
    Button* button = nullptr;
    MakeObject(world_, "Play", nullptr, [&](GameObject& o) {
        o.AddComponent<Image>();
        button = o.AddComponent<Button>();
        o.AddComponent<AutoAudioBtn>();
    });
    // A press and release sent straight to the button are not a click, so they must stay silent.
    button->OnPointerDown();
    button->OnPointerUp();
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
    world_.Service<InputSystem>().ClickButton(button);
    world_.Step();
    // No clip path was set on the component, so this is the one it plays by default.
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/btndown@1.00"));
}

TEST_F(InterfaceSoundTest, AButtonPlaysItsOwnClipAndStopsWhenDisabled) {
    Button* button = nullptr;
    MakeObject(world_, "Shop", nullptr, [&](GameObject& o) {
        button = o.AddComponent<Button>();
        o.AddComponent<AutoAudioBtn>()->AudioClipPath = "Audio/Coins";
    });
    button->Press();
    // Reading the plays also empties the record, so each expectation below counts just the press
    // before it.
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/Coins@1.00"));
    button->gameObject()->GetComponent<AutoAudioBtn>()->SetEnabled(false);
    button->Press();
    EXPECT_THAT(Plays(sfx), IsEmpty());
    button->gameObject()->GetComponent<AutoAudioBtn>()->SetEnabled(true);
    button->Press();
    // Exactly one entry shows that enabling the component again did not hook it to the button
    // twice.
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/Coins@1.00"));
}

TEST_F(InterfaceSoundTest, AnObjectSoundsEachTimeItIsShown) {
    GameObject* popUp = MakeObject(world_, "PopUpOffer", nullptr, [](GameObject& o) {
        o.AddComponent<PlaySfxOnEnable>()->clip = "Audio/SpecialOffer";
    });
    // This first sound comes from MakeObject, which activates the object after its clip has been
    // set.
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/SpecialOffer@1.00"));
    popUp->SetActive(false);
    EXPECT_THAT(Plays(sfx), IsEmpty());
    popUp->SetActive(true);
    popUp->SetActive(false);
    popUp->SetActive(true);
    // The object was shown twice and hidden once since the last reading, so two entries mean that
    // hiding is silent and that showing it again repeats the sound.
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/SpecialOffer@1.00", "+Audio/SpecialOffer@1.00"));
}

} // namespace
} // namespace bc::test
