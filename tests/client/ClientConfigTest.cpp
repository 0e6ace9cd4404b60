// The client configuration: the packed file, the native and the remote sources.
#include "client/ClientConfig.h"

#include "framework/gamecenter/ConfigNotice.h"
#include "framework/json/Json.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// Feeds a ClientConfig from its three sources and checks which keys each may set and what an
// absent key does. Load reads the packed file, with a downloaded copy first, and subscribes the
// result to ConfigNotice. SetNativeConfig turns absent switches off, while OnConfigInited leaves
// several absent values as they were and calls OnChange each time. The last test covers
// ConfigNotice itself, the shared list of listeners that brings a remote configuration to every
// loaded ClientConfig until it is destroyed.
JObjectPtr Obj(std::string_view json) {
    return JObject::Parse(json);
}

using ClientConfigTest = ClientFixture;

TEST_F(ClientConfigTest, ThePackedFileIsReadBackWithItsFileKeysOnly) {
    // The file sets SupportShare, GMToolsOpen and TypeName to values other than their defaults, so
    // the checks below would notice if Load took them.
    WritePackaged(Packed(R"({"Version":"2.3.1","VersionCode":231,"TVMode":true,"Log":true,"ShowFPS":true,)"
                         R"("SupportShare":false,"GMToolsOpen":true,"TypeName":"x"})"));
    const std::unique_ptr<ClientConfig> config = ClientConfig::Load();
    EXPECT_EQ(config->Version, "2.3.1");
    EXPECT_EQ(config->VersionCode, 231);
    EXPECT_TRUE(config->TVMode);
    EXPECT_TRUE(config->Log);
    EXPECT_TRUE(config->ShowFPS);
    // Other keys of the file are not the file's to set.
    EXPECT_TRUE(config->SupportShare);
    EXPECT_FALSE(config->GMToolsOpen);
    EXPECT_EQ(config->TypeName, "test");
    EXPECT_EQ(config->ShareUrl, SHARE_LINK);
    EXPECT_THAT(TakeLines("ERROR "), SizeIs(0));
    // Only the three switches are written back; the version fields are not part of the JSON.
    EXPECT_EQ(config->ToJson()->ToString(), R"({"TVMode":true,"Log":true,"ShowFPS":true})");
}

TEST_F(ClientConfigTest, ADownloadedConfigWinsOverThePackagedOne) {
    WritePackaged(Packed(R"({"VersionCode":1})"));
    // Both files are valid here, so only the order of the sources decides: 7 wins over the
    // packaged 1.
    WriteFile(dir / "data" / "Update" / "Config", Packed(R"({"VersionCode":7,"Version":"patched"})"));
    const std::unique_ptr<ClientConfig> config = ClientConfig::Load();
    EXPECT_EQ(config->VersionCode, 7);
    EXPECT_EQ(config->Version, "patched");
}

// However the file fails, Load still returns a usable configuration with default values and logs
// the failure exactly once.
TEST_F(ClientConfigTest, AFileThatGivesNoObjectStartsFromTheDefaultsWithOneErrorLine) {
    struct Case {
        const char* what;
        std::optional<std::string> file; // nullopt: no file at all
    };
    // The rows fail at different stages: finding the file, Base64, decryption, JSON, and the kind
    // of the result. Four Base64 characters give three bytes, short of the eight in a DES block.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not Base64", std::string("not base64 at all!")},
        {"not whole DES blocks", std::string("QUJD")},
        {"an array", Packed(R"([{"VersionCode":5,"TVMode":true}])")},
        {"a number", Packed("5")},
        {"malformed JSON", Packed(R"({"VersionCode":5,)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's file, so a row without one really has none. Removing a file
        // that is not there is no error.
        std::filesystem::remove(assets() / "StreamingAssets" / "Config.json");
        if (c.file) WritePackaged(*c.file);
        (void)Log::TakeRecent();
        const std::unique_ptr<ClientConfig> config = ClientConfig::Load();
        // The array row and the malformed row both contain a VersionCode of 5; reading 0 shows
        // that nothing is taken from a file that is rejected.
        EXPECT_EQ(config->VersionCode, 0);
        EXPECT_EQ(config->Version, "");
        EXPECT_FALSE(config->TVMode);
        EXPECT_TRUE(config->subscribed()) << "the remote configuration still reaches it";
        const std::vector<std::string> errors = TakeLines("ERROR ");
        // The checks below read errors[0], so a different count has to end the test first.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_NE(errors[0].find("Config.json"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find(KEY), std::string::npos) << "never the key";
    }
}

TEST_F(ClientConfigTest, WrongKindsInTheFileReadAsTheDefaults) {
    // Each value has a kind its field cannot use, and even the text "yes" does not turn a switch
    // on. The object itself is valid, so every key falls back by itself.
    WritePackaged(Packed(R"({"Version":{"a":1},"VersionCode":[3],"TVMode":{},"Log":"yes","ShowFPS":[]})"));
    const std::unique_ptr<ClientConfig> config = ClientConfig::Load();
    EXPECT_EQ(config->Version, "");
    EXPECT_EQ(config->VersionCode, 0);
    EXPECT_FALSE(config->TVMode);
    EXPECT_FALSE(config->Log);
    EXPECT_FALSE(config->ShowFPS);
}

TEST(ShippedClientConfigTest, TheShippedFileDecryptsWithTheShippedKey) {
    // The data folder is new and empty, so no downloaded configuration can take the place of the
    // shipped one.
    TempDir data;
    Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
    ASSERT_TRUE(Paths::SetDataDirectory(data.path()));
    WorldOptions options;
    options.assetsDir = BC_TEST_ASSETS_DIR;
    World world(options);
    (void)Log::TakeRecent();
    const std::unique_ptr<ClientConfig> config = ClientConfig::Load();
    EXPECT_EQ(config->Version, "1.0.0");
    EXPECT_EQ(config->VersionCode, 1);
    EXPECT_FALSE(config->TVMode);
    EXPECT_THAT(TakeLines("ERROR "), SizeIs(0));
}

TEST_F(ClientConfigTest, TheNativeConfigurationTurnsAbsentSwitchesOffAndKeepsTheTypeName) {
    ClientConfig config;
    config.SetNativeConfig(Obj(R"({"UseOrvo":true,"CanAutoLogin":true,"SupportPay":true,"OrvoAppID":"app",)"
                               R"("IsShiboyun":true,"TypeName":"store"})"));
    EXPECT_TRUE(config.UseOrvo);
    EXPECT_EQ(config.OrvoAppID, "app");
    EXPECT_EQ(config.TypeName, "store");

    // Names a single switch, so everything the first configuration turned on has to go off, and
    // the app id becomes empty again.
    const JObjectPtr second = Obj(R"({"SupportQuit":true})");
    config.SetNativeConfig(second);
    EXPECT_FALSE(config.UseOrvo) << "absent means off, whatever it was";
    EXPECT_FALSE(config.CanAutoLogin);
    EXPECT_FALSE(config.SupportPay);
    EXPECT_FALSE(config.IsShiboyun);
    EXPECT_EQ(config.OrvoAppID, "");
    EXPECT_TRUE(config.SupportQuit);
    EXPECT_EQ(config.TypeName, "store") << "an absent type name keeps the last one";
    EXPECT_EQ(config.NativeConfig, second);

    // Null is ignored altogether: SupportQuit stays on, whereas an object that merely lacks the
    // key would turn it off.
    config.SetNativeConfig(nullptr);
    EXPECT_TRUE(config.SupportQuit);
    EXPECT_EQ(config.NativeConfig, second);

    // With no earlier type name to keep, an empty object leaves the starting value.
    ClientConfig fresh;
    fresh.SetNativeConfig(Obj("{}"));
    EXPECT_EQ(fresh.TypeName, "test");
}

TEST_F(ClientConfigTest, TheRemoteConfigurationKeepsWhatItDoesNotMention) {
    ClientConfig config;
    int changes = 0;
    // Counts every call, including those that change no value.
    config.OnChange = [&] { ++changes; };

    config.OnConfigInited({Obj("{}"), "", ""});
    EXPECT_TRUE(config.SupportShare) << "its initial value";
    // ShareUrl and ShareURL are two fields that differ only in case: the first is read from
    // "ShareUrl", the second from "share_url".
    config.OnConfigInited({Obj(R"({"SupportShare":false,"GMToolsOpen":true,"ShareUrl":"https://s.invalid/x",)"
                               R"("share_url":"https://s.invalid/y","AdHideTime":[[1,2]]})"),
                           "https://gc.invalid/api/update/check", "https://gc.invalid/feedback"});
    EXPECT_FALSE(config.SupportShare);
    EXPECT_TRUE(config.GMToolsOpen);
    EXPECT_EQ(config.ShareUrl, "https://s.invalid/x");
    EXPECT_EQ(config.ShareURL, "https://s.invalid/y");
    ASSERT_NE(config.AdHideTime, nullptr);
    EXPECT_EQ(config.AdHideTime->ToString(), "[[1,2]]");
    EXPECT_EQ(config.CheckUpdateURL, "https://gc.invalid/api/update/check");
    EXPECT_EQ(config.FeedbackURL, "https://gc.invalid/feedback");

    const JObjectPtr empty = Obj("{}");
    // An empty object treats absent keys in two ways: SupportShare, GMToolsOpen and ShareUrl keep
    // their values, while ShareURL and AdHideTime are reset. The update address comes beside the
    // object and is replaced in any case.
    config.OnConfigInited({empty, "https://gc.invalid/2", ""});
    EXPECT_FALSE(config.SupportShare) << "stays off";
    EXPECT_TRUE(config.GMToolsOpen);
    EXPECT_EQ(config.ShareUrl, "https://s.invalid/x");
    EXPECT_EQ(config.ShareURL, "") << "falls back to the empty share address";
    EXPECT_EQ(config.AdHideTime, nullptr) << "the quiet window is cleared";
    EXPECT_EQ(config.CheckUpdateURL, "https://gc.invalid/2");
    EXPECT_EQ(config.ServerConfig, empty);

    config.OnConfigInited({Obj(R"({"AdHideTime":"Mon"})"), "", ""});
    EXPECT_EQ(config.AdHideTime, nullptr) << "not an array";

    // With a null object the two addresses are not taken either: CheckUpdateURL keeps the empty
    // text from the call before.
    config.OnConfigInited({nullptr, "ignored", "ignored"});
    EXPECT_EQ(config.CheckUpdateURL, "") << "no configuration changes nothing";
    // Five calls to OnConfigInited were made above, the null one included.
    EXPECT_EQ(changes, 5) << "but OnChange hears every one";
}

TEST_F(ClientConfigTest, TheGameCenterNotificationReachesTheConfigurationUntilItIsGone) {
    // Counted first and compared relatively, since the list is shared and may already hold other
    // listeners.
    const std::size_t before = ConfigNotice::ListenerCount();
    {
        // Load subscribes the configuration, and its destruction at the end of this block must
        // unsubscribe it.
        const std::unique_ptr<ClientConfig> config = ClientConfig::Load();
        EXPECT_EQ(ConfigNotice::ListenerCount(), before + 1);
        ConfigNotice::Raise({Obj(R"({"GMToolsOpen":true})"), "", ""});
        EXPECT_TRUE(config->GMToolsOpen);
    }
    EXPECT_EQ(ConfigNotice::ListenerCount(), before);
    ConfigNotice::Raise({Obj(R"({"GMToolsOpen":false})"), "", ""}); // reaches no freed configuration
}

TEST(ConfigNoticeTest, ARaiseCallsTheListenersSubscribedWhenItBegan) {
    std::vector<std::string> heard;
    // These two are declared before first because its callback refers to them; locals are
    // destroyed in reverse order, so they outlive it.
    ConfigNotice::Subscription second;
    ConfigNotice::Subscription late;
    ConfigNotice::Subscription first = ConfigNotice::Subscribe([&](const GameCenterConfig&) {
        heard.push_back("first");
        second.Reset(); // removed during the raise: not called
        // Without this check the second raise would subscribe late anew, in place of the
        // subscription already held.
        if (!late.active())
            late = ConfigNotice::Subscribe([&](const GameCenterConfig&) { heard.push_back("late"); });
    });
    second = ConfigNotice::Subscribe([&](const GameCenterConfig&) { heard.push_back("second"); });
    // Subscribed between first and last, so hearing "last" proves that the raise went on after the
    // exception.
    ConfigNotice::Subscription failing =
        ConfigNotice::Subscribe([](const GameCenterConfig&) { throw std::runtime_error("boom"); });
    ConfigNotice::Subscription last =
        ConfigNotice::Subscribe([&](const GameCenterConfig&) { heard.push_back("last"); });
    (void)Log::TakeRecent();

    // Of the five listeners, second is removed before its turn and late joins too late, so neither
    // is heard in this round.
    ConfigNotice::Raise({});
    EXPECT_THAT(heard, ElementsAre("first", "last")) << "a failing listener does not stop the others";
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "boom"));
    heard.clear();
    ConfigNotice::Raise({});
    // The listener added during the first raise now takes part, after last, in the order of
    // subscription.
    EXPECT_THAT(heard, ElementsAre("first", "last", "late"));
}

} // namespace
} // namespace bc::test
