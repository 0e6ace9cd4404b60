// The rating pop-up of the main menu: the first star pressed answers for
// good, four or five stars open the store page the build settings name, and
// "No thanks" declines.

#include "menus/Rate.h"

#include "MenuTestSupport.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/device/Application.h"
#include "engine/device/BuildSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedDict.h"
#include "presentation/RegisterPresentationTypes.h"
#include "state/PersistentKeys.h"
#include "tests/support/LogLines.h"

#include <algorithm>
#include <fstream>

namespace bc::test {
namespace {

namespace Keys = PersistentKeys;
constexpr const char* POP_UP = "/Canvas/PopUps/PopUpRate";
// Star n is the button StarBG<n>, and the star that lights up is its child Star<n>. The closing
// slash lets the tests append those names directly.
constexpr const char* STARS = "/Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";

// Puts the prompt into the main scene without showing it, so a test can still change preferences
// or build settings before ShowPrompt wakes the pop-up and it reads them. Changes made after
// ShowPrompt come too late for values read on waking.
class RateTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterLocalizationTypes();
        RegisterPresentationTypes();
        InstallSceneLoader(world);
        // These are statics and outlive a test. Without the reset, an answer given in one test
        // would carry over into the next.
        Rate::alreadyRated = 0;
        Rate::appStartedNumber = 0;
        UseUiTexts(LanguageEnum::en);
        Application::SetHeadless(true);
        (void)Application::TakeOpenedUrls();
        // The prefab is added under PopUps while the scene is being set up, which is what makes
        // the POP_UP path resolve later.
        LoadScene("MainScene", [](GameObject& c, MenuManager&) {
            ASSERT_NE(Instantiate("Prefabs/Menus/PopUpRate", c.Find("PopUps")), nullptr);
        });
    }
    void TearDown() override {
        // The assets directory is shared by the whole process. A test that pointed it at its own
        // settings folder would otherwise leave later tests reading from there.
        Paths::SetAssetsDirectory(SHIPPED_ASSETS);
        LocalizedDict::Ins().UnLoad();
        Localization::Reset();
        MenuTest::TearDown();
    }

    // The prompt, as the menu manager shows it; the pop-up wakes now.
    Rate* ShowPrompt() {
        manager->ShowPopUpMenu(Find(POP_UP));
        world.RunSeconds(0.3);
        return Find(POP_UP)->GetComponent<Rate>();
    }

    // Build settings of a folder of their own, read when the pop-up wakes.
    void UseBuildSettings(const std::string& json) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the assets directory points to it.
        std::ofstream(settings_ / BuildSettings::FILE_NAME) << json;
        Paths::SetAssetsDirectory(settings_.path());
    }

    void Tap(const std::string& path) {
        world.Service<InputSystem>().ClickButton(Find(path)->GetComponent<Button>());
        world.Step();
    }
    void TapStar(int n) { Tap(std::string(STARS) + "StarBG" + std::to_string(n)); }

    // Counts the star objects that are switched on themselves, whatever the state of their
    // parents, so the count still works once the pop-up has been hidden.
    [[nodiscard]] int LitStars() const {
        int lit = 0;
        for (int n = 1; n <= Rate::STARS; ++n)
            if (Find(std::string(STARS) + "StarBG" + std::to_string(n) + "/Star" + std::to_string(n))
                    ->activeSelf())
                ++lit;
        return lit;
    }

    ScratchDir settings_;
};

TEST_F(RateTest, StarsLightUpToThePressOnlyFourOrFiveOpenTheStorePageAndThePopUpCloses) {
    // Each round loads the scene afresh, because a pop-up that has been answered ignores further
    // stars.
    for (int stars = 1; stars <= Rate::STARS; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        LoadScene("MainScene", [](GameObject& c, MenuManager&) {
            ASSERT_NE(Instantiate("Prefabs/Menus/PopUpRate", c.Find("PopUps")), nullptr);
        });
        // The round before stored a 1 under this key. Removing it makes the check after the press
        // prove that this press wrote the answer.
        PlayerPrefs::DeleteKey(Keys::ALREADY_RATED);
        Rate* rate = ShowPrompt();
        TapStar(stars);
        EXPECT_EQ(LitStars(), stars);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::ALREADY_RATED, 0), 1) << "answered at the press";
        EXPECT_EQ(Rate::alreadyRated, 1);
        // Taking the list also empties it, so a round sees just the pages its own press opened.
        // Three stars must give an empty list, four the one store address.
        const std::vector<std::string> opened = Application::TakeOpenedUrls();
        if (stars >= 4) {
            EXPECT_EQ(opened, std::vector<std::string>{rate->rateURL});
            EXPECT_TRUE(Application::IsOpenableUrl(rate->rateURL)) << rate->rateURL;
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{});
        }
        // The two waits bracket the closing delay: at about 0.45 seconds after the press the
        // pop-up must still be there, at about 0.65 it must be gone.
        world.RunSeconds(0.45);
        EXPECT_TRUE(Find(POP_UP)->activeSelf()) << "the stars show for half a second";
        world.RunSeconds(0.2);
        EXPECT_FALSE(Find(POP_UP)->activeSelf());
    }
}

TEST_F(RateTest, TheStorePageIsTheBuildSettingsPrefixAndApplicationId) {
    // The settings have to be in place before ShowPrompt. The address opened is the prefix with
    // the id put straight after it, so the prefix must bring its own "?id=".
    UseBuildSettings(
        R"({"storePagePrefix": "https://store.example/app?id=", "applicationId": "org.example.burgers"})");
    Rate* rate = ShowPrompt();
    EXPECT_EQ(rate->rateUrlAndroid, "https://store.example/app?id=");
    TapStar(5);
    EXPECT_EQ(Application::TakeOpenedUrls(),
              std::vector<std::string>{"https://store.example/app?id=org.example.burgers"});
}

TEST_F(RateTest, WithoutAStorePageInTheSettingsFiveStarsOpenNothingButStillClose) {
    // The file is valid and holds another key, so what is tested is a single missing setting and
    // not an unreadable file.
    UseBuildSettings(R"({"firstScene": "Scenes/Intro"})");
    Rate* rate = ShowPrompt();
    EXPECT_EQ(rate->rateURL, "");
    // Asks for the missing key once more before the log is taken, so the single line counted below
    // also covers repeated reads.
    EXPECT_EQ(BuildSettings::Get("storePagePrefix"), "");
    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("\"storePagePrefix\"") != std::string::npos; }),
              1)
        << "a missing setting is said once";
    TapStar(5);
    EXPECT_EQ(Application::TakeOpenedUrls(), std::vector<std::string>{});
    world.RunSeconds(0.7);
    EXPECT_FALSE(Find(POP_UP)->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ALREADY_RATED, 0), 1);
}

TEST_F(RateTest, OnlyTheFirstPressCounts) {
    ShowPrompt();
    TapStar(5);
    // Takes the first press's page off the list, so the empty list checked below speaks for the
    // later presses alone. Two stars would change the lit count and four would open the store if
    // either still counted.
    ASSERT_EQ(Application::TakeOpenedUrls().size(), 1u);
    TapStar(2);
    TapStar(4);
    EXPECT_EQ(LitStars(), 5);
    EXPECT_EQ(Application::TakeOpenedUrls(), std::vector<std::string>{});
    world.RunSeconds(0.7);
    EXPECT_FALSE(Find(POP_UP)->activeSelf());
}

TEST_F(RateTest, EveryLabelOfThePopUpIsInEnglishAndGerman) {
    for (const auto& [language, decline] :
         {std::pair{LanguageEnum::en, "No, thanks"}, std::pair{LanguageEnum::de, "Nein, danke"}}) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        // The texts are switched before the scene is loaded, so the labels are built in the
        // language under test.
        UseUiTexts(language);
        LoadScene("MainScene", [](GameObject& c, MenuManager&) {
            ASSERT_NE(Instantiate("Prefabs/Menus/PopUpRate", c.Find("PopUps")), nullptr);
        });
        (void)Log::TakeRecent();
        ShowPrompt();
        // The log was emptied after loading, so an error found here comes from showing the prompt,
        // such as a label whose text is missing.
        EXPECT_EQ(TakeLines("ERROR "), std::vector<std::string>{});
        EXPECT_EQ(Find(std::string(POP_UP) + "/AnimationHolder/Body/ButtonNoThanks/Label")
                      ->GetComponent<Text>()
                      ->text,
                  decline);
    }
}

TEST_F(RateTest, NoThanksStoresTheAnswerAndCloses) {
    // Stored before the prompt is shown, since the static is filled from the preference on waking.
    // SetUp left the static at 0, so the 4 can only come from there.
    PlayerPrefs::SetInt(Keys::APP_STARTED_NUMBER, 4);
    ShowPrompt();
    EXPECT_EQ(Rate::appStartedNumber, 4) << "read when the pop-up woke";
    Tap(std::string(POP_UP) + "/AnimationHolder/Body/ButtonNoThanks");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ALREADY_RATED, 0), 1);
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_FALSE(MenuAt(POP_UP)->IsOpen());
    // Declining closes without the half second that a star press waits: 0.15 seconds are enough
    // here.
    world.RunSeconds(0.15);
    EXPECT_FALSE(Find(POP_UP)->activeSelf());
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Application::TakeOpenedUrls(), std::vector<std::string>{});
}

} // namespace
} // namespace bc::test
