#pragma once
// The publisher client: one live instance, on the object "Client" that
// survives scene loads, reached as Client::Ins.
//
//   Client* client = Client::Create();           // loads the configuration
//   client->Init([] { Log::Info("done"); });      // starts the modules
//   if (Client::IsInited()) ...
//
// Init registers the modules into their slots (in the order of the slots
// below) and starts them one after another: each module's Init gets a done
// callback, and the next module starts when it is called, inside that call or
// in a later frame. A chain of modules that finish at once runs as a loop,
// not as nested calls. When the last has signalled, Ready runs on every
// module, "客户端初始化结束" is logged, the caller's callback runs and only
// then is the client inited (so the callback still sees IsInited false). A
// module that never signals leaves the client starting for good.
//
// Slots that have no module in this build stay empty and are skipped.
// Application pause and resume reach the modules that handle them
// (ClientPauseHandler) once the client is inited.
//
// Destroying the client's object (Destroy, RestartGame) calls every module's
// Destroy in order, ends the configuration with its subscription and clears
// Ins if it is still this client.

#include "client/BaseModule.h"
#include "client/ClientConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bc {

class AdsModule;
class AnalytcsModule;
class EventModule;
class IAPModule;
class NativeModule;
class NotificationModule;

class Client : public Component {
public:
    static constexpr const char* OBJECT_NAME = "Client";
    static constexpr const char* INIT_START_MESSAGE = "客户端开始初始化";
    static constexpr const char* INIT_END_MESSAGE = "客户端初始化结束";

    static inline Client* Ins = nullptr;
    [[nodiscard]] static bool IsInited() { return Ins != nullptr && Ins->Inited; }

    static Client* Create();

    Client();
    ~Client() override;

    // Inited, for scenarios (`expect Client.Inited false`).
    static void Describe(TypeInfo<Client>& t);

    bool Inited = false;
    std::vector<BaseModule*> modList;
    std::unique_ptr<ClientConfig> Config;

    // The module slots, in registration order. Login is filled by the module
    // that comes with it; until then it stays empty.
    NativeModule* Native = nullptr;
    EventModule* Event = nullptr;
    AdsModule* Ads = nullptr;
    AnalytcsModule* Analytcs = nullptr;
    BaseModule* Login = nullptr;
    IAPModule* IAP = nullptr;
    NotificationModule* Notification = nullptr;

    void Init(std::function<void()> cb = {});

    // Makes a module (a component on the client's object when the type is
    // one), stores it into the slot and appends it to modList. With a
    // concrete type: AddModule<Base, Concrete>(slot).
    template <class T, class Concrete = T, class... Args> Concrete* AddModule(T*& slot, Args&&... args) {
        static_assert(std::is_base_of_v<T, Concrete> && std::is_base_of_v<BaseModule, Concrete>);
        Concrete* module = nullptr;
        if constexpr (std::is_base_of_v<Component, Concrete>) {
            module = gameObject()->AddComponent<Concrete>(std::forward<Args>(args)...);
        } else {
            auto owned = std::make_unique<Concrete>(std::forward<Args>(args)...);
            module = owned.get();
            ownedModules_.push_back(std::move(owned));
        }
        slot = module;
        modList.push_back(module);
        return module;
    }
    void AddModules();

    // Destroys every root object of the loaded scenes and the client's
    // object, then loads the first scene of the build, whose start-up makes a
    // fresh client.
    void RestartGame();
    void Destroy();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::function<void()> MakeDone(std::size_t index);
    void RunInitChain();
    void FinishInit();

    std::vector<std::unique_ptr<BaseModule>> ownedModules_;
    std::function<void()> initCallback_;
    bool initStarted_ = false;
    std::size_t current_ = 0;  // the module whose Init runs
    bool inChain_ = false;     // RunInitChain is on the stack
    bool doneInChain_ = false; // the current module signalled inside its Init
};

} // namespace bc
