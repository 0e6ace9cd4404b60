// The client: creation, the start-up chain of its modules, pause and resume,
// restart and destruction.
#include "client/Client.h"

#include "client/AdsModule.h"
#include "client/AnalytcsModule.h"
#include "client/ClientEvent.h"
#include "client/EventModule.h"
#include "client/NativeModule.h"
#include "client/NotificationModule.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/gamecenter/ConfigNotice.h"
#include "framework/json/Json.h"
#include "tests/client/ClientFixture.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// What the modules did, in order: "init A", "ready A", "destroy A", ...
using Journal = std::vector<std::string>;

// A module that signals at once, or keeps its done callback for the test to call.
class Recorder : public BaseModule {
public:
    // The journal is kept by reference, so it must outlive every module built on it. One shared
    // journal is also what lets a test compare the order of steps across modules.
    Recorder(Journal& journal, std::string name, bool finishAtOnce)
        : journal_(journal), name_(std::move(name)), finishAtOnce_(finishAtOnce) {}
    // With finishAtOnce the signal is called while Init is still on the stack, which is the case
    // where a chain of modules could nest. Otherwise nothing moves on until the test calls done,
    // so done is empty until Init has run and must not be called before that.
    void Init(std::function<void()> signal) override {
        journal_.push_back("init " + name_);
        if (finishAtOnce_)
            signal();
        else
            done = std::move(signal);
    }
    void Ready() override { journal_.push_back("ready " + name_); }
    void Destroy() override { journal_.push_back("destroy " + name_); }

    std::function<void()> done;

private:
    Journal& journal_;
    std::string name_;
    bool finishAtOnce_;
};

// Pause events go into a list of their own, not into the journal, so the module can be checked for
// pauses without the init and ready entries in between.
class PauseRecorder : public Recorder, public ClientPauseHandler {
public:
    using Recorder::Recorder;
    void OnClientPause() override { events.push_back("pause"); }
    void OnClientResume() override { events.push_back("resume"); }
    std::vector<std::string> events;
};

class ClientTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // The packed configuration has to be on disk before a test calls Client::Create, because
        // the client already has its Config when Create returns. The 12 written here is the
        // VersionCode the creation test reads back.
        WritePackaged(Packed(R"({"VersionCode":12})"));
        world->sceneManager().RegisterScene(FIRST_SCENE, [](Scene& scene, std::string&) {
            scene.CreateRoot("StartRoot");
            return true;
        });
        world->sceneManager().RegisterScene("Scenes/Game", [](Scene& scene, std::string&) {
            scene.CreateRoot("GameRoot");
            return true;
        });
        // The world starts in a scene other than FIRST_SCENE. The restart test depends on that:
        // GameRoot must disappear and StartRoot must appear, which would prove nothing if both
        // scenes were the same.
        ASSERT_TRUE(world->sceneManager().LoadSceneNow("Scenes/Game"));
    }

    // The modules write to the journal until the world ends the client.
    void TearDown() override { world.reset(); }

    Recorder* Add(Client& client, const std::string& name, bool finishAtOnce) {
        // The slot is a local that ends with this call, so tests work with the pointer AddModule
        // returns.
        Recorder* slot = nullptr;
        return client.AddModule(slot, journal, name, finishAtOnce);
    }

    // As a member of the derived class the journal is destroyed before the base's world. TearDown
    // therefore resets the world first; otherwise the modules' Destroy calls would write to a
    // journal that no longer exists.
    Journal journal;
};

TEST_F(ClientTest, CreateMakesThePersistentClientWithItsConfigurationAndNoModules) {
    Client* client = Client::Create();
    EXPECT_EQ(Client::Ins, client);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_EQ(client->gameObject()->name, "Client");
    EXPECT_EQ(client->gameObject()->scene(), &world->persistentScene());
    ASSERT_NE(client->Config, nullptr);
    EXPECT_EQ(client->Config->VersionCode, 12);
    EXPECT_TRUE(client->modList.empty());

    Client* second = Client::Create();
    EXPECT_EQ(Client::Ins, second) << "a second client replaces the first";
}

TEST_F(ClientTest, ModulesStartOneAfterAnotherAndAreReadyOnlyWhenAllHaveStarted) {
    Client* client = Client::Create();
    // A and C hold their signal and B gives it at once, so one chain covers both ways a module can
    // finish.
    Recorder* a = Add(*client, "A", false);
    Recorder* b = Add(*client, "B", true);
    Recorder* c = Add(*client, "C", false);
    std::vector<bool> initedInCallback;
    // The callback stores the value of IsInited at the moment it runs. That is how the test later
    // tells that the flag is still false inside the callback and true only after it.
    client->Init([&] { initedInCallback.push_back(Client::IsInited()); });
    EXPECT_THAT(journal, ElementsAre("init A")) << "B waits for A";

    // One signal carries the chain through two modules: B starts, signals inside its own Init, and
    // C starts before this call returns. C holds its signal, so the chain stops there.
    a->done();
    EXPECT_THAT(journal, ElementsAre("init A", "init B", "init C")) << "B finished at once, C waits";
    a->done(); // a second signal of A starts nothing
    world->RunFrames(3);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_TRUE(initedInCallback.empty());

    // C is the last of the modules the test added. Its signal lets the client go on to its own
    // slots, which is why Notification is checked only from here on.
    c->done();
    ASSERT_NE(client->Notification, nullptr);
    EXPECT_EQ(client->modList.back(), client->Notification);
    // Gives a module's position in modList; a module that is not listed yields the list's size,
    // one past the last valid position.
    const auto at = [&](const BaseModule* m) {
        return std::ranges::find(client->modList, m) - client->modList.begin();
    };
    EXPECT_LT(at(client->Native), at(client->Event)) << "the slots register in their fixed order";
    EXPECT_LT(at(client->Event), at(client->Ads));
    EXPECT_LT(at(client->Ads), at(client->Analytcs));
    EXPECT_THAT(journal, ElementsAre("init A", "init B", "init C", "ready A", "ready B", "ready C"));
    EXPECT_THAT(initedInCallback, ElementsAre(false))
        << "the callback runs before the client counts as inited";
    EXPECT_TRUE(Client::IsInited());
    (void)b;

    // Only lines with the client's own word are kept, so what other modules log does not matter.
    // SetUp emptied the recent log, so both lines come from this start.
    std::vector<std::string> lines;
    for (const std::string& line : Log::TakeRecent())
        if (line.find("客户端") != std::string::npos) lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("INFO 客户端开始初始化", "INFO 客户端初始化结束"));
}

TEST_F(ClientTest, ModulesThatFinishAtOnceRunAsALoopNotNestedCalls) {
    Client* client = Client::Create();
    // If each signal started the next Init from inside the previous one, the stack would grow with
    // every module. The number is large so that such nesting would exhaust the stack instead of
    // passing unnoticed.
    constexpr int MODULES = 10000;
    for (int i = 0; i < MODULES; ++i)
        Add(*client, "M", true);
    bool finished = false;
    client->Init([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Client::IsInited());
    ASSERT_EQ(journal.size(), 2U * MODULES);
    // With 10000 modules the init entries fill indexes 0 to 9999 and the ready entries 10000 to
    // 19999. These two neighbours therefore show that no module became ready before the last one
    // had started.
    EXPECT_EQ(journal[MODULES - 1], "init M");
    EXPECT_EQ(journal[MODULES], "ready M");
}

TEST_F(ClientTest, AModuleThatNeverSignalsLeavesTheClientStarting) {
    Client* client = Client::Create();
    Add(*client, "Silent", false);
    bool finished = false;
    client->Init([&] { finished = true; });
    world->RunFrames(10);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_THAT(journal, ElementsAre("init Silent"));
    EXPECT_FALSE(Log::RecentContains("客户端初始化结束"));
}

TEST_F(ClientTest, PauseAndResumeReachTheModulesOnlyOnceTheClientIsInited) {
    Client* client = Client::Create();
    PauseRecorder* slot = nullptr;
    // The module holds its signal, which keeps the client in its starting state for the first
    // pause and resume.
    PauseRecorder* module = client->AddModule(slot, journal, "P", false);
    client->Init();
    world->SetApplicationPaused(true);
    world->Step();
    world->SetApplicationPaused(false);
    world->Step();
    EXPECT_TRUE(module->events.empty()) << "not while starting";

    module->done();
    ASSERT_TRUE(Client::IsInited());
    world->SetApplicationPaused(true);
    world->Step();
    world->SetApplicationPaused(false);
    world->Step();
    // Exactly one pair is expected, so the earlier pause during the start is dropped, not saved up
    // and replayed once the client is inited.
    EXPECT_THAT(module->events, ElementsAre("pause", "resume"));
}

TEST_F(ClientTest, DestroyEndsTheModulesTheConfigurationsSubscriptionAndIns) {
    // The listener count is static and may include listeners from elsewhere, so the test compares
    // against this starting value and not against zero.
    const std::size_t before = ConfigNotice::ListenerCount();
    Client* client = Client::Create();
    Add(*client, "A", true);
    Add(*client, "B", true);
    client->Init();
    EXPECT_EQ(ConfigNotice::ListenerCount(), before + 1);
    ConfigNotice::Raise({JObject::Parse(R"({"GMToolsOpen":true})"), "", ""});
    EXPECT_TRUE(client->Config->GMToolsOpen);

    // Clearing drops the init and ready entries, leaving only what destruction writes for the
    // exact comparison below.
    journal.clear();
    client->Destroy();
    EXPECT_EQ(Client::Ins, client) << "until the end of the frame";
    world->Step();
    EXPECT_EQ(Client::Ins, nullptr);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_EQ(world->Find("Client"), nullptr);
    EXPECT_THAT(journal, ElementsAre("destroy A", "destroy B"));
    EXPECT_EQ(ConfigNotice::ListenerCount(), before);
    ConfigNotice::Raise({JObject::Parse(R"({"GMToolsOpen":false})"), "", ""}); // no freed listener is called
}

TEST_F(ClientTest, DestroyingAnOlderClientLeavesTheNewerOneInPlace) {
    Client* first = Client::Create();
    Client* second = Client::Create();
    // Ins already points to the second client here. The first one's end may clear Ins only if it
    // still points to itself, or the newer client would be lost.
    first->Destroy();
    world->Step();
    EXPECT_EQ(Client::Ins, second);
}

TEST_F(ClientTest, RestartGameClearsTheScenesAndTheClientAndLoadsTheFirstScene) {
    // DontDestroyOnLoad would normally carry this object over a scene load, so its absence
    // afterwards shows that the restart clears the persistent objects itself.
    GameObject* kept = world->CreateObject("Persistent");
    world->DontDestroyOnLoad(kept);
    Client* client = Client::Create();
    client->Init();
    ASSERT_TRUE(Client::IsInited());
    client->RestartGame();
    world->Step();
    world->Step();
    EXPECT_EQ(Client::Ins, nullptr);
    EXPECT_EQ(world->Find("Client"), nullptr);
    EXPECT_EQ(world->Find("Persistent"), nullptr) << "persistent objects go too";
    EXPECT_EQ(world->Find("GameRoot"), nullptr);
    ASSERT_NE(world->activeScene(), nullptr);
    EXPECT_EQ(world->activeScene()->path(), FIRST_SCENE);
    EXPECT_NE(world->Find("StartRoot"), nullptr);
}

TEST_F(ClientTest, ClientEventsReachTheCurrentClientsBusAndNothingWithoutOne) {
    const ClientEvent evt;
    const ClientEvent next;
    EXPECT_EQ(next.ID(), evt.ID() + 1) << "each event takes the next id";
    int heard = 0;
    // The listener adds the argument's value, so the sum tells which triggers arrived: the early
    // ones carry 1, the expected one 2 and the one for the other event 100. A leak from the other
    // event would make it 102.
    const ClientEventListener listener([&](const ClientEvent& e, ClientEventArgs args) {
        EXPECT_EQ(e.ID(), evt.ID());
        ASSERT_EQ(args.size(), 1U);
        heard += std::any_cast<int>(args[0]);
    });
    evt.Register(listener); // no client: nothing
    evt.Trigger({1});
    Client* client = Client::Create();
    evt.Register(listener); // no bus before Init: nothing
    // Neither earlier registration is remembered. The trigger after Init finds no listener and
    // heard stays 0 until the listener is registered again on the running client.
    client->Init();
    evt.Trigger({1});
    EXPECT_EQ(heard, 0);

    evt.Register(listener);
    evt.Trigger({2});
    next.Trigger({100});
    EXPECT_EQ(heard, 2);
    evt.Remove(listener);
    evt.Trigger({2});
    EXPECT_EQ(heard, 2);
    // Removing the last listener leaves an empty entry for the event behind; RemoveAll is what
    // drops the entry itself.
    EXPECT_TRUE(client->Event->HasEntry(evt));
    evt.RemoveAll();
    EXPECT_FALSE(client->Event->HasEntry(evt));

    evt.Register(listener);
    client->Destroy();
    world->Step();
    evt.Trigger({5}); // the client is gone
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace bc::test
