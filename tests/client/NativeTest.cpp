// The native bridge: callback ids, answers and events through the desktop
// host, the device id chain, the start-up answer, restarts, the back key.
#include "client/Client.h"
#include "client/NativeBackPress.h"
#include "client/NativeDelegate.h"
#include "client/NativeHost.h"
#include "client/NativeModule.h"
#include "client/host/DesktopHost.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/json/Json.h"
#include "tests/client/ClientFixture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// Drives the client's native bridge end to end against a desktop host: a request stores its
// callback under an integer id, the host records the call, and the answer returns through the
// receiver to the callback waiting under that id. Host answers and events need a world step, while
// a direct receiver call runs the callback at once. Ids count on for the whole process and outlive
// a client, so tests compare them with the last one given out. Reading the host's record empties
// it, so a test clears it just before the step it wants to observe.
class NativeTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        WriteFile(assets() / "AESKey.json",
                  R"({"key":"0123456789abcdef0123456789abcdef","iv":"0123456789abcdef"})");
        // CanAutoLogin is left out of this configuration on purpose: the start-up test needs a
        // setting the host does not mention.
        WriteFile(assets() / DesktopHost::CONFIG_FILE,
                  R"({"init":{"Config":{"UseOrvo":true,"TypeName":"desk"},"LoginData":{"uid":"u7"}},)"
                  R"("channelName":"desktop"})");
        world->sceneManager().RegisterScene(FIRST_SCENE, [](Scene& scene, std::string&) {
            scene.CreateRoot("StartRoot");
            return true;
        });
        NativeHost::Install(std::make_unique<DesktopHost>());
        // Install has taken ownership, so this pointer is only borrowed and must not be used once
        // TearDown installs null.
        host = DesktopHost::Current();
        // The cached id belongs to the class, not to a client, so one found by an earlier test in
        // the same process would otherwise be returned here.
        NativeModule::ForgetCachedDeviceID();
    }

    void TearDown() override {
        // The world goes first, so whatever it destroys still finds a host installed.
        world.reset();
        NativeHost::Install(nullptr);
    }

    // A client whose native module is inited (the host's answer on the next frame).
    Client* StartedClient() {
        Client* client = Client::Create();
        client->Init();
        // Init only sends the request. Without this frame the answer has not arrived and IsInited
        // is still false.
        world->Step();
        EXPECT_TRUE(Client::IsInited());
        return client;
    }

    // Taking the calls empties the whole record, so calls of other methods are dropped too. To
    // check two methods over the same stretch, call TakeCalls once and filter its result.
    std::vector<std::string> CallsOf(const std::string& method) {
        std::vector<std::string> lines;
        for (const DesktopHost::RecordedCall& call : host->TakeCalls())
            if (call.method == method) lines.push_back(call.Line());
        return lines;
    }

    DesktopHost* host = nullptr;
};

// In a fresh process: "init" takes id 1, the next requests 2 and 3; a
// request without a callback sends -1 and stores nothing.
bool FirstIdsOfAProcessAreInOrder(DesktopHost& host) {
    Client* client = Client::Create();
    client->Init();
    client->Native->Login(nullptr, [](const JObjectPtr&) {});
    client->Native->ShowVideoAds("reward", {}, [](const JObjectPtr&) {});
    std::vector<std::string> lines;
    for (const DesktopHost::RecordedCall& call : host.TakeCalls())
        lines.push_back(call.Line());
    // "setCallback" comes before "init" because the host needs somewhere to answer. Null login
    // data is sent as an empty object, and the empty start callback of the video request becomes
    // -1 while its finish callback takes id 3.
    const std::vector<std::string> expected = {"setCallback", "init 1", R"(login "{}" 2)",
                                               R"(showVideoAds "reward" -1 3)"};
    // No frame has run, so nothing is answered yet: the callbacks of init, login and the video's
    // finish are the three still waiting.
    return lines == expected && client->Native->nativeDelegate()->PendingCount() == 3;
}

TEST_F(NativeTest, InitTakesTheProcesssFirstIdAndLaterRequestsTheNextOnes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its count starts at 0
    // The threadsafe style starts the test program again and runs this test from SetUp to here, so
    // the result can only come back as an exit code. The empty pattern accepts whatever the child
    // prints.
    EXPECT_EXIT(std::exit(FirstIdsOfAProcessAreInOrder(*host) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(NativeTest, TheStartUpAnswerComesOnALaterFrameAndSetsTheNativeConfiguration) {
    Client* client = Client::Create();
    // Set to true beforehand, so that the false seen after the answer proves a reset and not just
    // an untouched default.
    client->Config->CanAutoLogin = true;
    client->Init();
    EXPECT_FALSE(Client::IsInited()) << "never inside the call that asked";
    EXPECT_EQ(client->Config->TypeName, "test");
    world->Step();
    EXPECT_TRUE(Client::IsInited());
    EXPECT_TRUE(client->Config->UseOrvo);
    EXPECT_FALSE(client->Config->CanAutoLogin) << "absent from the host's configuration";
    EXPECT_EQ(client->Config->TypeName, "desk");
    ASSERT_NE(client->Native->LoginData, nullptr);
    EXPECT_EQ((*client->Native->LoginData)["uid"]->OptString(), "u7");
}

TEST_F(NativeTest, AStartUpAnswerThatIsNoObjectCountsAsAnEmptyConfiguration) {
    // An array is valid JSON but not an object, so it carries neither "Config" nor "LoginData".
    // The client must still finish starting.
    host->ScriptAnswer("init", "[1]");
    Client* client = Client::Create();
    client->Config->UseOrvo = true;
    client->Init();
    world->Step();
    EXPECT_TRUE(Client::IsInited());
    EXPECT_FALSE(client->Config->UseOrvo);
    EXPECT_EQ(client->Native->LoginData, nullptr);
}

TEST_F(NativeTest, AHostThatNeverAnswersKeepsTheClientStarting) {
    // No value scripts silence: the host records the call but never answers it.
    host->ScriptAnswer("init", std::nullopt);
    Client* client = Client::Create();
    client->Init();
    world->RunFrames(30);
    EXPECT_FALSE(Client::IsInited());
    // Init was the last request to store a callback, so the last id is its own, and it waits
    // without a time limit.
    EXPECT_TRUE(client->Native->nativeDelegate()->IsPending(NativeDelegate::LastID()));
}

TEST_F(NativeTest, AnAnswerRunsItsCallbackOnceWithTheContentAsAnObjectOrNone) {
    struct Case {
        const char* content;
        std::optional<int> value; // of "v"; none: no object
    };
    // One object, one valid JSON value that is no object, and one text that is no JSON. The last
    // two both reach the callback as null, so a callback has to check its content before use.
    const std::vector<Case> cases = {{R"({"v":4})", 4}, {"[]", std::nullopt}, {"plain", std::nullopt}};
    Client* client = StartedClient();
    NativeDelegate& d = *client->Native->nativeDelegate();
    for (const Case& c : cases) {
        std::vector<JObjectPtr> heard;
        // The callback is registered directly, without a host call, so the test alone decides when
        // and how often the id is answered.
        const std::int32_t id = d.WrapCallback([&](const JObjectPtr& content) { heard.push_back(content); });
        NativeReceiver{}.OnCallback(id, c.content);
        // The first answer removed the entry before this one came. If it were kept, heard would
        // hold a second object with 9 in it.
        NativeReceiver{}.OnCallback(id, R"({"v":9})"); // a second answer finds nothing
        ASSERT_EQ(heard.size(), 1U) << c.content;
        if (c.value) {
            ASSERT_NE(heard[0], nullptr) << c.content;
            EXPECT_EQ((*heard[0])["v"]->OptInt(0), *c.value);
        } else {
            EXPECT_EQ(heard[0], nullptr) << c.content;
        }
        EXPECT_FALSE(d.IsPending(id));
    }
}

TEST_F(NativeTest, AnAnswerForAnIdWithNothingPendingIsIgnored) {
    Client* client = StartedClient();
    NativeDelegate& d = *client->Native->nativeDelegate();
    bool called = false;
    const std::int32_t id = d.WrapCallback([&](const JObjectPtr&) { called = true; });
    // The next id has not been given out yet, and -1 is what requests without a callback send.
    // Neither may touch the callback that is waiting.
    NativeReceiver{}.OnCallback(id + 1, "{}");
    NativeReceiver{}.OnCallback(-1, "{}");
    EXPECT_FALSE(called);
    EXPECT_TRUE(d.IsPending(id));
    EXPECT_EQ(d.WrapCallback({}), NativeDelegate::NO_CALLBACK);
    // The one entry is the callback wrapped above. Init's own was removed when its answer came
    // during StartedClient.
    EXPECT_EQ(d.PendingCount(), 1U) << "an absent callback stores nothing";
}

TEST_F(NativeTest, ScriptedAnswersComeOnALaterFrameStartCallbackFirst) {
    Client* client = StartedClient();
    // The script sets the content for the finish callback only; the start callback gets an empty
    // object from the host.
    host->ScriptAnswer("showVideoAds", R"({"Status":true})");
    std::vector<std::string> heard;
    client->Native->ShowVideoAds(
        "reward", [&](const JObjectPtr& c) { heard.push_back("start " + (c ? c->ToString() : "none")); },
        [&](const JObjectPtr& c) { heard.push_back("finish " + (c ? c->ToString() : "none")); });
    EXPECT_TRUE(heard.empty()) << "never inside the call that asked";
    world->Step();
    EXPECT_THAT(heard, ElementsAre("start {}", R"(finish {"Status":true})"));
}

TEST_F(NativeTest, EventsReachTheHandlersOfTheNameInOrderOnALaterFrame) {
    Client* client = StartedClient();
    std::vector<std::string> heard;
    // Handlers are kept as named objects because RemoveEvent needs the same handler again to find
    // the registration.
    const NativeEventHandler first(
        [&](const JObjectPtr& c) { heard.push_back("1 " + (*c)["uid"]->OptString()); });
    const NativeEventHandler second([&](const JObjectPtr& c) { heard.push_back(c ? "2 object" : "2 none"); });
    client->Native->RegisterEvent("User.Logout", first);
    client->Native->RegisterEvent("User.Logout", second);
    host->SendEvent("User.Logout", R"({"uid":"u1"})");
    // No handler is registered for this name, so "u2" must not show up in what was heard.
    host->SendEvent("Other", R"({"uid":"u2"})");
    EXPECT_TRUE(heard.empty());
    world->Step();
    EXPECT_THAT(heard, ElementsAre("1 u1", "2 object"));

    client->Native->RemoveEvent("User.Logout", first);
    // Text that is no JSON still raises the event, with null content. The first handler reads its
    // content unchecked, so this also depends on its removal just above.
    host->SendEvent("User.Logout", "not json");
    world->Step();
    EXPECT_THAT(heard, ElementsAre("1 u1", "2 object", "2 none"));
}

TEST_F(NativeTest, AnAnswerForTheClientBeforeARestartReachesNothing) {
    Client* client = StartedClient();
    // The callback holds its own share of the counter, so it stays valid however long the delegate
    // keeps it.
    auto heard = std::make_shared<int>(0);
    client->Native->Login(nullptr, [heard](const JObjectPtr&) { ++*heard; });
    // This is the id of the login request, kept so that it can be answered after its client is
    // gone.
    const std::int32_t stale = NativeDelegate::LastID();
    client->RestartGame();
    world->Step();
    world->Step();
    ASSERT_EQ(Client::Ins, nullptr);
    NativeReceiver{}.OnCallback(stale, "{}"); // no client: nothing

    Client* fresh = StartedClient();
    // The count goes on across a restart. If it began again at 1, a late answer could run a
    // callback of the new client that happened to have the same id.
    EXPECT_GT(NativeDelegate::LastID(), stale) << "the new client's init takes the next id";
    NativeReceiver{}.OnCallback(stale, "{}");
    EXPECT_EQ(*heard, 0);
    EXPECT_EQ(fresh->Native->nativeDelegate()->PendingCount(), 0U);
}

TEST_F(NativeTest, TheDeviceIdIsTheHostsWithoutSpacesOrTheEnginesAndIsStored) {
    struct Case {
        const char* stored;                // the "UDID" preference before; null: none
        std::optional<std::string> answer; // the host's; none: not asked
        std::string expected;
    };
    const std::string engine = Device::deviceUniqueIdentifier();
    // All spaces are removed, inner ones too, so " ab cd " becomes "abcd". The zero id and a text
    // of spaces alone count as no id and fall back to the engine's. A stored id wins without the
    // host being asked.
    const std::vector<Case> cases = {{nullptr, R"(" ab cd ")", "abcd"},
                                     {nullptr, '"' + std::string(NativeModule::ZERO_DEVICE_ID) + '"', engine},
                                     {nullptr, R"("  ")", engine},
                                     {"kept-id", std::nullopt, "kept-id"}};
    Client* client = StartedClient();
    for (const Case& c : cases) {
        // Each case stores its result, so without this the next one would find an id and never ask
        // the host.
        PlayerPrefsAES::DeleteKey("UDID");
        if (c.stored != nullptr) {
            ASSERT_TRUE(PlayerPrefsAES::SetString("UDID", c.stored));
        }
        if (c.answer) host->ScriptAnswer("getDeviceID", *c.answer);
        NativeModule::ForgetCachedDeviceID();
        (void)host->TakeCalls();
        EXPECT_EQ(client->Native->GetDeviceID(), c.expected);
        EXPECT_EQ(CallsOf("getDeviceID").size(), c.answer ? 1U : 0U) << c.expected;
        // The fallback is stored as well, so an engine id stays the device's id on later runs.
        EXPECT_EQ(PlayerPrefsAES::GetString("UDID"), c.expected);

        NativeModule::ForgetCachedDeviceID(); // the next run reads the stored value
        EXPECT_EQ(client->Native->GetDeviceID(), c.expected);
        EXPECT_TRUE(CallsOf("getDeviceID").empty()) << c.expected;
    }
}

TEST_F(NativeTest, OpenNativeViewOpensTheAddressAndTheBackKeyDoesNothingOnTheDesktop) {
    // The rest of the test only makes sense in a build where the back key does not quit.
    ASSERT_FALSE(NativeBackPress::QUITS_ON_BACK);
    Client* client = StartedClient();
    (void)Application::TakeOpenedUrls();
    client->Native->OpenNativeView("https://example.invalid/help");
    EXPECT_THAT(Application::TakeOpenedUrls(), ElementsAre("https://example.invalid/help"));

    world->CreateObject("Back")->AddComponent<NativeBackPress>();
    (void)host->TakeCalls();
    world->Service<InputSystem>().TapKey(KeyCode::Escape);
    world->RunFrames(3);
    // Quitting could go through the host or through the engine, so both ways are checked.
    EXPECT_TRUE(CallsOf("quit").empty());
    EXPECT_FALSE(world->quitRequested());
}

TEST_F(NativeTest, TheHostRecordsCallsWithoutPasswords) {
    Client* client = StartedClient();
    // One secret sits at the top level and one in a nested object under a differently spelled key.
    // Both must be masked, while the user name stays readable.
    client->Native->Login(JObject::Parse(R"({"user":"bo","password":"hunter2","inner":{"Pwd":"x"}})"), {});
    const std::vector<std::string> lines = CallsOf("login");
    ASSERT_EQ(lines.size(), 1U);
    // The x delimiter is needed because the expected text itself contains a closing bracket
    // followed by a quote, which would end a plain raw string.
    EXPECT_EQ(lines[0], R"x(login "{"user":"bo","password":"(hidden)","inner":{"Pwd":"(hidden)"}}" -1)x");
}

} // namespace
} // namespace bc::test
