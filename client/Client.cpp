/*
 * Creates the client's object, registers its modules and drives their start-up as a chain that may
 * pause between modules. RunInitChain calls Init on modList[current_] and moves on when the
 * callback from MakeDone has fired, either within the loop or by entering it again later.
 * FinishInit then opens the client for use, and pause events are dropped until that point.
 * Teardown runs through OnDestroy, which needs the modules and Config still alive.
 */
#include "client/Client.h"

#include "client/AdsModule.h"
#include "client/AnalytcsModule.h"
#include "client/EventModule.h"
#include "client/IAPModule.h"
#include "client/NativeModule.h"
#include "client/NotificationModule.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/BuildSettings.h"

namespace bc {

Client* Client::Create() {
    World& world = World::Current();
    GameObject* object = world.CreateObject(OBJECT_NAME);
    world.DontDestroyOnLoad(object);
    Client* client = object->AddComponent<Client>();
    Ins = client;
    return client;
}

Client::Client() : Config(ClientConfig::Load()) {}

void Client::Describe(TypeInfo<Client>& t) {
    t.Field("Inited", &Client::Inited);
}

Client::~Client() {
    // A newer client may have taken Ins by now; clearing it unconditionally would drop that one.
    if (Ins == this) Ins = nullptr;
}

// The order here is the start order. Native comes first because later modules use it in their
// Init, as Analytcs does for the device id.
void Client::AddModules() {
    // Login has no module in this build: its slot stays empty.
    AddModule(Native, *this);
    AddModule(Event);
    AddModule(Ads, *this);
    AddModule(Analytcs, *this);
    AddModule(IAP, *this);
    AddModule(Notification, *this);
}

void Client::Init(std::function<void()> cb) {
    if (initStarted_) {
        // The second call's callback is dropped, not queued.
        Log::Warning("[Client] Init was called again; the client starts only once");
        return;
    }
    initStarted_ = true;
    Log::Info(INIT_START_MESSAGE);
    AddModules();
    initCallback_ = std::move(cb);
    current_ = 0;
    RunInitChain();
}

std::function<void()> Client::MakeDone(std::size_t index) {
    return [this, index, alive = lifeToken(), called = std::make_shared<bool>(false)] {
        // The life token is tested before any member is touched, since a late reply can arrive
        // after the client is gone. The flag is shared, so copies of the callback count as one.
        if (alive.expired() || *called) return;
        *called = true;
        if (index != current_) return;
        // Module 2 signalling inside its Init only sets the flag, and the loop moves to 3.
        // Signalling later, it finds inChain_ false, sets current_ to 3 and restarts the loop.
        if (inChain_) {
            doneInChain_ = true; // the loop below goes on to the next module
            return;
        }
        current_ = index + 1;
        RunInitChain();
    };
}

void Client::RunInitChain() {
    inChain_ = true;
    while (current_ < modList.size()) {
        const std::size_t index = current_;
        // Reset before Init, because the module may signal during that call.
        doneInChain_ = false;
        modList[index]->Init(MakeDone(index));
        if (!doneInChain_) {
            inChain_ = false; // it signals later
            return;
        }
        current_ = index + 1;
    }
    inChain_ = false;
    FinishInit();
}

void Client::FinishInit() {
    for (BaseModule* module : modList)
        module->Ready();
    Log::Info(INIT_END_MESSAGE);
    if (initCallback_) {
        // Moved to a local, so the member is already empty while the callback runs.
        const std::function<void()> cb = std::move(initCallback_);
        initCallback_ = nullptr;
        cb();
    }
    Inited = true;
}

void Client::OnApplicationPause(bool paused) {
    if (!IsInited() || Ins != this) return;
    for (BaseModule* module : modList)
        if (auto* handler = dynamic_cast<ClientPauseHandler*>(module)) {
            if (paused)
                handler->OnClientPause();
            else
                handler->OnClientResume();
        }
}

void Client::RestartGame() {
    World& world = World::Current();
    for (Scene* scene : world.LoadedScenes())
        for (const auto& root : scene->roots())
            world.Destroy(root.get());
    // The client's object is kept across scene loads, so loading the first scene would not remove
    // it.
    Destroy();
    world.sceneManager().LoadScene(BuildSettings::Get("firstScene"));
}

void Client::Destroy() {
    World::Current().Destroy(gameObject());
}

void Client::OnDestroy() {
    // Modules are told before Config goes, so their Destroy can still read it; the owned ones are
    // freed later, with the client.
    for (BaseModule* module : modList)
        module->Destroy();
    Config.reset();
    if (Ins == this) Ins = nullptr;
}

} // namespace bc
