/*
 * Takes the client's native calls, records each one, and answers from a scripted answer, the
 * settings file or an on-screen panel. Answers by callback and events share one queue, stamped
 * with the frame they were queued in. Pump, run from the world's input phase, hands older entries
 * to the receiver, then steps the adverts and the purchases and refreshes their panels. The
 * panels' results come back through Answer into the same queue.
 */
#include "client/host/DesktopHost.h"

#include "client/host/HostPurchasePanel.h"
#include "client/host/HostScreen.h"
#include "client/host/RegisterHostTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "framework/json/Json.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[DesktopHost] ";

// Only classifies names for AnswersAtOnce and IsKnownMethod. CallString and CallBool compare names
// themselves, so a new method has to be added there too.
constexpr std::array<std::string_view, 6> AT_ONCE = {"getDeviceID", "getTDAppID",    "getChannelName",
                                                     "getPkgType",  "getDeviceInfo", "isVideoAdsReady"};
// Feeds IsKnownMethod only. Call does not consult it: a name outside the list is still recorded
// and can still have a scripted answer taken.
constexpr std::array<std::string_view, 26> BY_CALL = {"setCallback",
                                                      "init",
                                                      "login",
                                                      "logout",
                                                      "order",
                                                      "restore",
                                                      "openUserCenter",
                                                      "quit",
                                                      "openWebView",
                                                      "review",
                                                      "initAds",
                                                      "showVideoAds",
                                                      "showInterAds",
                                                      "showBannerAds",
                                                      "hideBannerAds",
                                                      "showNativeAds",
                                                      "hideNativeAds",
                                                      "showFloatAds",
                                                      "hideFloatAds",
                                                      "initLeaderboard",
                                                      "showLeaderboard",
                                                      "reportLeaderboard",
                                                      "share",
                                                      "vibrator",
                                                      "localNotification",
                                                      "cleanNotification"};
// The methods whose 32-bit arguments are callback ids.
constexpr std::array<std::string_view, 6> WITH_CALLBACKS = {"init",    "login",        "order",
                                                            "restore", "showVideoAds", "showInterAds"};

// Drives the desktop host's deliveries from the world's frames.
class DesktopHostPump : public WorldService {
public:
    // The hook looks the host up on each frame instead of capturing it, so it holds no pointer to
    // a host that has since been replaced or removed.
    explicit DesktopHostPump(World& world) {
        world.AddPhaseHook(FramePhase::Input, [] {
            if (DesktopHost* host = DesktopHost::Current()) host->Pump();
        });
    }
};

// Matches the words anywhere in the name and in any ASCII case: "oldPassword" and "userPwd" both
// count.
bool IsSecretName(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char because tolower is undefined for negative values, which the bytes of
    // non-ASCII text can be.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"password", "passwd", "pwd", "secret"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Replaces the whole value under a matching key and goes down into nested objects:
// {"login":{"pwd":"x"}} becomes {"login":{"pwd":"(hidden)"}}.
void HideSecrets(JObject& object) {
    for (const std::string& key : object.Keys()) {
        if (IsSecretName(key)) {
            object.Add(key, DesktopHost::HIDDEN);
        } else if (const JObjectPtr inner = object[key]->GetObject()) {
            HideSecrets(*inner);
        }
    }
}

// A text argument as it may be kept: a JSON object without its secrets.
NativeArg Recordable(const NativeArg& arg) {
    const std::string* text = std::get_if<std::string>(&arg);
    // Numbers, booleans and texts that do not begin like an object skip the parser and are kept as
    // they came.
    if (text == nullptr || text->empty() || text->front() != '{') return arg;
    JObjectPtr object;
    try {
        object = JObject::Parse(*text);
    } catch (const std::exception&) {
        return arg;
    }
    if (object == nullptr) return arg;
    HideSecrets(*object);
    // Written anew from the parsed object, so the spacing may differ from the caller's text.
    return object->ToString();
}

// Unwraps a JSON string and leaves the rest alone: "abc" in quotes gives abc, while 42, an object
// or text that does not parse comes back exactly as scripted.
std::string AnswerText(const std::string& json) {
    try {
        const JTokenPtr token = JToken::Parse(json);
        if (token != nullptr && token->IsString()) return token->OptString();
    } catch (const std::exception&) {
    }
    return json;
}

// The host's panel of the kind, made from its prefab when it is not there
// (kept across scene loads); none without a world, or when its prefab could
// not be built once (logged then, not tried again).
template <class Panel> Panel* Made(Weak<Panel>& kept, bool& failed, const char* what, const char* without) {
    // The weak reference turns null once the panel is destroyed, so a later call can build a new
    // one.
    if (Panel* panel = kept.get()) return panel;
    // Having no world is not counted as a failure: `failed` stays false and a later call tries
    // again.
    if (failed || World::CurrentOrNull() == nullptr) return nullptr;
    RegisterHostTypes();
    GameObject* object = Instantiate(Panel::PREFAB);
    Panel* panel = object != nullptr ? object->GetComponent<Panel>() : nullptr;
    if (panel == nullptr) {
        failed = true;
        Log::Error(std::string(LOG_PREFIX) + what + " (" + Panel::PREFAB + ") cannot be made; " + without +
                   " run without it");
        return nullptr;
    }
    DontDestroyOnLoad(object);
    kept = panel;
    return panel;
}

} // namespace

// A call with a text and two ids reads: showVideoAds "revive" 7 8. Quotes inside a text are not
// escaped, so the line is for reading, not for parsing back.
std::string DesktopHost::RecordedCall::Line() const {
    std::string line = method;
    for (const NativeArg& arg : args) {
        line += ' ';
        if (std::holds_alternative<std::string>(arg))
            line += '"' + std::get<std::string>(arg) + '"';
        else
            line += NativeArgText(arg);
    }
    return line;
}

// Both helpers report through Answer, so their results take the same queue as scripted ones. The
// lambdas capture `this`, so the host must stay at one address for as long as they can run.
DesktopHost::DesktopHost()
    : adverts_([this](std::int32_t id, std::string content) { Answer(id, std::move(content)); }),
      purchase_([this](std::int32_t id, std::string content) { Answer(id, std::move(content)); }) {}

DesktopHost* DesktopHost::EnsureInstalled() {
    // A host that is already there is left in place, whatever its kind.
    if (NativeHost::Ins() == nullptr) NativeHost::Install(std::make_unique<DesktopHost>());
    return Current();
}

DesktopHost* DesktopHost::Current() {
    // The cast gives null both when no host is installed and when the installed one is of another
    // kind.
    return dynamic_cast<DesktopHost*>(NativeHost::Ins());
}

bool DesktopHost::IsKnownMethod(std::string_view method) {
    // An empty name is refused first, because an array declared larger than its list would hold
    // empty entries that match it.
    return !method.empty() && (AnswersAtOnce(method) || std::ranges::find(BY_CALL, method) != BY_CALL.end());
}

bool DesktopHost::AnswersAtOnce(std::string_view method) {
    return std::ranges::find(AT_ONCE, method) != AT_ONCE.end();
}

void DesktopHost::SetCallback(std::shared_ptr<const NativeReceiver> receiver) {
    Record("setCallback", {});
    // Queued deliveries do not remember a receiver, so those still waiting go to the new one.
    receiver_ = std::move(receiver);
}

// The order of the ids matters: the last one gets the real answer and those before it get "{}".
// With ids 7 and 8 and a scripted {"Status":true}, 7 receives {} and 8 receives the status.
void DesktopHost::Call(std::string_view method, const NativeArgs& args) {
    Record(method, args);
    std::vector<std::int32_t> ids;
    if (std::ranges::find(WITH_CALLBACKS, method) != WITH_CALLBACKS.end())
        for (const NativeArg& arg : args)
            if (const auto* id = std::get_if<std::int32_t>(&arg)) ids.push_back(*id);

    // Two levels: an empty outer value means nothing was scripted, an empty inner one means the
    // script asks for silence. Silence also holds back the default "init" answer and the panels.
    std::optional<std::optional<std::string>> scripted = TakeScripted(method);
    if (!scripted && method == "init") {
        const JObjectPtr init = Settings()["init"]->GetObject();
        if (init == nullptr)
            Log::Error(std::string(LOG_PREFIX) + CONFIG_FILE + " has no \"init\" object; answering {}");
        // Put in the scripted slot so that the settings' answer is delivered by the same loop
        // below.
        scripted = std::optional<std::string>(init != nullptr ? init->ToString() : std::string("{}"));
    }
    // These four effects happen even when an answer is scripted; the script replaces only the
    // reply.
    if (method == "openWebView" && !args.empty()) (void)Application::OpenURL(NativeArgText(args.front()));
    if (method == "quit") Application::Quit();
    if (method == "localNotification") notifications_.Schedule(args);
    if (method == "cleanNotification") notifications_.Clean();
    // Skipped when an answer is scripted, since a panel would otherwise send a second answer to
    // the same ids.
    if (!scripted) ShowOnScreen(method, args, ids);

    if (!scripted || !*scripted) return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A negative id wants no answer. When the last one is negative the scripted content is
        // dropped, not moved to an earlier id.
        if (ids[i] < 0) continue;
        Queue({Time::frameCount, false, ids[i], {}, i + 1 == ids.size() ? **scripted : std::string("{}")});
    }
}

std::string DesktopHost::CallString(std::string_view method, const NativeArgs& args) {
    Record(method, args);
    // A scripted "no answer" is used up here but falls through to the normal value, because this
    // caller must get something back.
    if (std::optional<std::optional<std::string>> scripted = TakeScripted(method); scripted && *scripted)
        return AnswerText(**scripted);
    if (method == "getDeviceID") return Device::deviceUniqueIdentifier();
    if (method == "getTDAppID") return Settings()["tdAppID"]->OptString("");
    if (method == "getChannelName") return Settings()["channelName"]->OptString("");
    if (method == "getPkgType") return Settings()["pkgType"]->OptString("");
    if (method == "getDeviceInfo") {
        const JObjectPtr info = Settings()["deviceInfo"]->GetObject();
        return info != nullptr ? info->ToString() : std::string("{}");
    }
    // Methods without a value of their own answer with empty text.
    return {};
}

bool DesktopHost::CallBool(std::string_view method, const NativeArgs& args) {
    Record(method, args);
    // Only the exact text true counts, scripted bare or as a JSON string; a scripted 1 answers
    // false.
    if (std::optional<std::optional<std::string>> scripted = TakeScripted(method); scripted && *scripted)
        return AnswerText(**scripted) == "true";
    if (method == "isVideoAdsReady") return adverts_.IsVideoReady();
    return false;
}

void DesktopHost::ScriptAnswer(const std::string& method, std::optional<std::string> json) {
    // Answers wait in line per method: two scripted in a row serve the next two calls. The name is
    // not checked against the known methods.
    scripted_[method].push_back(std::move(json));
}

void DesktopHost::SendEvent(const std::string& name, const std::string& json) {
    // Events wait in the same queue as callback answers, so the two kinds arrive in the order they
    // were queued. The id 0 is unused for an event.
    Queue({Time::frameCount, true, 0, name, json});
}

std::vector<DesktopHost::RecordedCall> DesktopHost::TakeCalls() {
    // The history is not cut, only marked: with 5 calls and `taken_` at 3, the last 2 are returned
    // and the mark moves to 5.
    std::vector<RecordedCall> since(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    return since;
}

void DesktopHost::Pump() {
    std::vector<Delivery> ready;
    // Entries are appended with the current frame, so the oldest is in front and the loop can stop
    // at the first one that is too new. An answer queued in frame 10 leaves in frame 11 at the
    // earliest.
    while (!queue_.empty() && queue_.front().frame < Time::frameCount) {
        // Moved out before the receiver runs, because its handlers may call the host and append to
        // the queue; what they add waits for a later frame.
        ready.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    // The local copy keeps the receiver alive if a handler replaces it during the loop. With no
    // receiver set, the deliveries taken above are dropped.
    if (const std::shared_ptr<const NativeReceiver> receiver = receiver_) {
        for (const Delivery& d : ready) {
            if (d.isEvent)
                receiver->OnEvent(d.name, d.content);
            else
                receiver->OnCallback(d.id, d.content);
        }
    }
    // Stepped after the deliveries, so an advert requested in an earlier frame has had its start
    // report delivered before its countdown begins. Drawing follows the step, so an advert that
    // ends here leaves the screen in the same frame.
    adverts_.Tick(Time::unscaledTime);
    ShowScreen();
    purchase_.Tick(Time::unscaledTime);
    ShowPurchasePanel();
}

void DesktopHost::ShowOnScreen(std::string_view method, const NativeArgs& args,
                               const std::vector<std::int32_t>& ids) {
    // A missing argument reads as empty text, so short argument lists are accepted.
    const auto text = [&args](std::size_t i) {
        return i < args.size() ? NativeArgText(args[i]) : std::string();
    };
    if (method == "showVideoAds" || method == "showInterAds") {
        // Set before Show, which reads the flag to decide whether the host presses for the player.
        adverts_.SetInteractive(!Application::isHeadless());
        adverts_.Show(method == "showVideoAds" ? HostAdverts::Kind::Video : HostAdverts::Kind::Inter, text(0),
                      ids.size() > 0 ? ids[0] : -1, ids.size() > 1 ? ids[1] : -1);
    } else if (method == "showBannerAds") {
        adverts_.ShowBanner(text(0));
    } else if (method == "hideBannerAds") {
        adverts_.HideBanner();
    } else if (method == "showNativeAds" || method == "showFloatAds") {
        (void)adverts_.ShowFrame(method == "showFloatAds", text(0), text(1));
    } else if (method == "hideNativeAds" || method == "hideFloatAds") {
        adverts_.HideFrame(method == "hideFloatAds");
    } else if (method == "share") {
        // The message and the link are arguments 0 and 2; argument 1 is not shown.
        adverts_.ShowShare(text(0), text(2));
    } else if (method == "order" || method == "restore") {
        purchase_.SetInteractive(!Application::isHeadless());
        purchase_.Show(method == "order" ? HostPurchase::Kind::Order : HostPurchase::Kind::Restore, text(0),
                       ids.empty() ? -1 : ids[0]);
    } else {
        // Nothing to draw for other methods, so they leave without asking for the pump.
        return;
    }
    // The screen follows on every frame from now on.
    if (World* world = World::CurrentOrNull()) world->Service<DesktopHostPump>();
}

void DesktopHost::Answer(std::int32_t id, std::string content) {
    // Panels pass -1 for a callback the caller did not give; it is dropped here.
    if (id >= 0) Queue({Time::frameCount, false, id, {}, std::move(content)});
}

void DesktopHost::ShowScreen() {
    const bool anything = adverts_.showing() || adverts_.banner() || adverts_.native() ||
                          adverts_.floating() || adverts_.share();
    // Must be read before Made, which may fill `screen_`.
    const bool fresh = screen_.get() == nullptr; // a screen made now shows everything
    // With nothing to show, no screen is created, but an existing one is still used so that it can
    // be cleared.
    HostScreen* screen =
        anything ? Made(screen_, screenFailed_, "the host's screen", "adverts") : screen_.get();
    if (screen == nullptr) return;
    // A countdown changes every frame; anything else only when the adverts changed.
    if (!fresh && adverts_.revision() == shownRevision_ && !adverts_.showing()) return;
    screen->Show(adverts_, Time::unscaledTime);
    shownRevision_ = adverts_.revision();
}

void DesktopHost::ShowPurchasePanel() {
    // Created only once a purchase shows. After that the panel gets the state on every pump, so it
    // also learns that the purchase has ended.
    HostPurchasePanel* panel =
        purchase_.showing() ? Made(purchasePanel_, purchasePanelFailed_, "the purchase panel", "purchases")
                            : purchasePanel_.get();
    if (panel != nullptr) panel->Show(purchase_);
}

void DesktopHost::Record(std::string_view method, const NativeArgs& args) {
    RecordedCall call{std::string(method), {}};
    // Only the recorded copy has its secrets hidden; the caller's arguments go on unchanged.
    for (const NativeArg& arg : args)
        call.args.push_back(Recordable(arg));
    calls_.push_back(std::move(call));
}

void DesktopHost::Queue(Delivery delivery) {
    // Without a world the delivery is still kept, and waits until a pump runs.
    if (World* world = World::CurrentOrNull()) world->Service<DesktopHostPump>();
    queue_.push_back(std::move(delivery));
}

std::optional<std::optional<std::string>> DesktopHost::TakeScripted(std::string_view method) {
    const auto it = scripted_.find(method);
    // A list that has been used up stays in the map, so an empty one must count as nothing
    // scripted.
    if (it == scripted_.end() || it->second.empty()) return std::nullopt;
    std::optional<std::string> next = std::move(it->second.front());
    it->second.pop_front();
    return next;
}

const JObject& DesktopHost::Settings() {
    // Read once and kept, also after a failure: the empty object stored then means one log entry
    // and no second read. Changes to the file during the run are not seen.
    if (settings_ == nullptr) {
        const std::optional<std::string> text = Resources::ReadFile(Paths::assetsDirectory() / CONFIG_FILE);
        settings_ = text ? JObject::OptParse(*text) : nullptr;
        if (settings_ == nullptr) {
            Log::Error(std::string(LOG_PREFIX) + CONFIG_FILE +
                       " cannot be read as a JSON object; using none");
            settings_ = std::make_shared<JObject>();
        }
    }
    return *settings_;
}

} // namespace bc
