/*
 * Feeds short scripts to a Driver that has the service commands installed, then checks the exit
 * code, the printed text and the state the commands leave behind. Run returns 0 for a script that
 * went through and 2 for one with a mistake, whose message goes to err. The commands act on
 * PlayerPrefs, WallClock, Application and Device through static calls, so their state outlives a
 * single test. The fixture therefore resets the clock and opens the preferences in a temporary
 * folder before a test, and closes and resets them after it.
 */
#include "engine/driver/ServiceCommands.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/WallClock.h"
#include "engine/driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace bc {
namespace {

using ::testing::HasSubstr;

class ServiceCommandsTest : public ::testing::Test {
protected:
    // The zone is pinned to UTC, and tzset makes the C library take it up, so that the dates
    // checked below do not depend on the zone of the machine running the test.
    ServiceCommandsTest() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // The clock is static, so a time set by an earlier test in the same process would still
        // apply here.
        WallClock::Reset();
        (void)PlayerPrefs::Open(data.path());
        InstallServiceCommands(driver);
    }
    // This body runs before the members are destroyed, so the preferences are closed while the
    // TempDir they were opened in still exists.
    ~ServiceCommandsTest() override {
        PlayerPrefs::Close();
        WallClock::Reset();
    }
    // Both streams are emptied first, so a check after Run sees the output of the last script
    // alone. The world, the preferences and the clock are not reset, which lets one test build on
    // an earlier script.
    int Run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return driver.Run(in, "services.scenario");
    }

    test::TempDir data;
    World world;
    std::ostringstream out;
    std::ostringstream err;
    // Declared last because it is given world, out and err; members are destroyed in reverse
    // order, so the driver goes before the things it was given.
    Driver driver{world, out, err};
};

TEST_F(ServiceCommandsTest, PrefSetGetAndDel) {
    // Without a type word the value decides the type: 250 becomes an Int and 0.5 a Float. The word
    // "string" after 007 keeps its leading zeros, which an Int would lose, and the quotes make
    // Chef Bo a single argument. A deleted key reads as (none).
    ASSERT_EQ(Run("pref set coins 250\n"
                  "pref set vol 0.5\n"
                  "pref set name \"Chef Bo\"\n"
                  "pref set code 007 string\n"
                  "pref get coins\n"
                  "pref get vol\n"
                  "pref get name\n"
                  "pref get code\n"
                  "pref del name\n"
                  "pref get name\n"
                  "frames 1\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "250\n0.5\nChef Bo\n007\n(none)\n");
    EXPECT_EQ(PlayerPrefs::TypeOf("coins"), PrefType::Int);
    EXPECT_EQ(PlayerPrefs::TypeOf("vol"), PrefType::Float);
    EXPECT_EQ(PlayerPrefs::TypeOf("code"), PrefType::String);
    EXPECT_EQ(PlayerPrefs::pendingCount(), 0u); // the frame committed them
}

// The type of a key that exists wins over the look of the new value. On a new key 0 would become
// an Int, but musicVol stays a Float, and lang takes 3 as the text "3".
TEST_F(ServiceCommandsTest, PrefSetKeepsTheTypeOfAnExistingKey) {
    PlayerPrefs::SetFloat("musicVol", 1.0f);
    PlayerPrefs::SetString("lang", "en");
    ASSERT_EQ(Run("pref set musicVol 0\npref set lang 3\n"), 0) << err.str();
    EXPECT_EQ(PlayerPrefs::TypeOf("musicVol"), PrefType::Float);
    EXPECT_EQ(PlayerPrefs::GetFloat("musicVol", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "3");
}

// The argument count includes the action: "pref get" has one and fails the general count of 2 to
// 4, while "pref get a b" and "pref set onlykey" pass it and are refused by the action's own rule.
TEST_F(ServiceCommandsTest, PrefMistakesAreScriptErrors) {
    // The key must already be an Int, since that is what makes "lots" a mistake in the first case.
    PlayerPrefs::SetInt("coins", 1);
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"pref set coins lots\n", "'lots' is not an int"},
          Case{"pref set x 1 double\n", "unknown type 'double'"},
          Case{"pref get\n", "takes 2 to 4 argument(s)"}, Case{"pref get a b\n", "pref get takes only a key"},
          Case{"pref set onlykey\n", "takes a key and a value"},
          Case{"pref drop coins\n", "unknown action 'drop'"}}) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
    // Neither the refused set nor the unknown action touched the stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

TEST_F(ServiceCommandsTest, ClockSetAdvanceAndPrint) {
    ASSERT_EQ(Run("clock set 2026-03-14T10:15:00Z\nclock\nclock advance 86400\nclock\nclock advance -0.5\n"),
              0)
        << err.str();
    // The clock runs on while the script does, so the last digit of the seconds is left out:
    // 10:15:00 to 10:15:09 all match, as do unix times 1773483300 to 1773483309 on the next line.
    EXPECT_THAT(out.str(), HasSubstr("2026-03-14T10:15:0"));
    EXPECT_THAT(out.str(), HasSubstr("(unix 177348330"));
    EXPECT_THAT(out.str(), HasSubstr("2026-03-15T10:15:0"));
    // Going 86400 seconds forward and 0.5 back leaves 86399.5 seconds past the start, so the whole
    // seconds are at least 86399.
    EXPECT_GE(WallClock::UnixSeconds(), 1773483300 + 86399);

    for (const char* bad :
         {"clock set yesterday\n", "clock advance soon\n", "clock set\n", "clock rewind 5\n"}) {
        EXPECT_EQ(Run(bad), 2) << bad;
        EXPECT_THAT(err.str(), HasSubstr("clock")) << bad;
    }
}

// Reproduces a fuzzer's find: a set far in the future overflowed the clock.
TEST_F(ServiceCommandsTest, TheClockStaysWithinTheYearsItHolds) {
    // This start lies exactly 86400 seconds before the year 2200, which makes the limits below
    // easy to reach from either side.
    ASSERT_EQ(Run("clock set 2199-12-31T00:00:00Z\n"), 0) << err.str();
    struct Case {
        const char* script;
        const char* message;
    };
    // From the start above, 86401 seconds would end one second into 2200, and -1e11 would end
    // before 1970. 1e300 does not fit in a 64-bit integer, so the range has to be checked before
    // such a value is converted to one.
    const Case cases[] = {
        {"clock set 7143-03-14T10:15:00Z\n", "is not a date and time from 1970 to 2199"},
        {"clock advance 86401\n", "clock advance: 86401 seconds would leave the years 1970 to 2199"},
        {"clock advance -1e11\n", "would leave the years 1970 to 2199"},
        {"clock advance 1e300\n", "would leave the years 1970 to 2199"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
    // The end bound is exclusive, hence the strict comparison. The step back that follows shows
    // that the refused moves left the clock usable.
    EXPECT_LT(WallClock::UnixSeconds(), WallClock::END_UNIX_SECONDS);
    EXPECT_EQ(Run("clock advance -86400\n"), 0) << err.str();
}

// The list of opened addresses is static too, so it is taken once and dropped before the test adds
// its own.
TEST_F(ServiceCommandsTest, OpenedListsTheAddressesTakenSinceTheLastCall) {
    Application::SetHeadless(true);
    (void)Application::TakeOpenedUrls();
    (void)Application::OpenURL("https://example.com/licence");
    (void)Application::OpenURL("mailto:someone@example.com"); // refused
    // The first "opened" takes the list and so empties it, which is why the second prints nothing.
    // The refused mailto address never got into the list.
    ASSERT_EQ(Run("opened\nopened\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "opened: https://example.com/licence\n");
}

TEST_F(ServiceCommandsTest, DeviceDescribesTheDevice) {
    Paths::SetDataDirectory(data.path());
    Device::SetLanguageOverride("de_DE");
    ASSERT_EQ(Run("device\n"), 0) << err.str();
    // The identifier is asked from Device, not written out, because it need not be the same on two
    // machines. Both the language name and the locale follow from the de_DE override.
    EXPECT_EQ(out.str(), "device: id=" + Device::deviceUniqueIdentifier() +
                             " language=German locale=de_DE screen=540x960 safe=0,0,540,960\n");
    // The override is static and would otherwise still apply in later tests.
    Device::SetLanguageOverride(std::nullopt);
}

// Joins the application callbacks into one string, so a single comparison checks both which ones
// came and in what order.
class FocusLog : public Component {
public:
    void OnApplicationPause(bool paused) override { events += paused ? "pause " : "resume "; }
    void OnApplicationQuit() override { events += "quit "; }
    std::string events;
};

TEST_F(ServiceCommandsTest, PauseResumeAndQuitEndTheScript) {
    auto* log = world.CreateObject("Focus")->AddComponent<FocusLog>();
    // The last line is no known command and would end the run with 2 if it were reached, so the
    // result 0 shows that quit stops the script.
    ASSERT_EQ(Run("frames 1\npause\npref set p 1\nresume\nquit\nno-such-command-after-quit\n"), 0)
        << err.str();
    EXPECT_EQ(log->events, "pause resume quit ");
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(ServiceCommandsTest, SoundListsSourcesOneShotsAndWhatStarted) {
    EXPECT_EQ(Run("sound\n"), 0);
    EXPECT_EQ(out.str(), "sound: no audio sources\n");

    AudioClip music;
    music.name = "MenuMusic";
    music.path = "Audio/MenuMusic";
    music.length = 30.0;
    AudioClip coins;
    coins.name = "Coins";
    coins.path = "Audio/Coins";
    coins.length = 1.0;
    auto* source = world.CreateObject("Music")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<const AudioClip>(music));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    auto* sfx = world.CreateObject("Sfx")->AddComponent<AudioSource>();
    // A one-shot does not become the source's clip, so the listing below shows Sfx with no clip
    // and stopped, and the sounding one-shot on a line of its own.
    sfx->PlayOneShot(coins);

    // Thirty frames make 0.5 seconds, so the one-second Coins clip is still sounding. Both sounds
    // were started before the first frame, hence frame=0.
    ASSERT_EQ(Run("frames 30\nsound\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "sound: /Music clip=Audio/MenuMusic playing loop volume=0.5 time=0.5\n"
                         "sound: /Sfx clip=none stopped volume=1 time=0\n"
                         "sound: /Sfx one-shot Audio/Coins volume=1\n"
                         "played: Audio/MenuMusic on /Music volume=0.5 frame=0\n"
                         "played: Audio/Coins on /Sfx one-shot volume=1 frame=0\n");
    // After 90 frames the time is 1.5 seconds: the one-shot has run out, and the looping music
    // goes on. The "played" lines are gone because the previous "sound" already reported them.
    ASSERT_EQ(Run("frames 60\nsound\n"), 0);
    EXPECT_EQ(out.str(), "sound: /Music clip=Audio/MenuMusic playing loop volume=0.5 time=1.5\n"
                         "sound: /Sfx clip=none stopped volume=1 time=0\n");
}

} // namespace
} // namespace bc
