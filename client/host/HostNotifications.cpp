/*
 * Keeps the notifications the client schedules and shows them as toasts once the wall clock
 * reaches their time. Schedule puts an entry on the board and asks the current world for the pump,
 * whose frame hook calls Tick. Tick moves due entries from the board to a queue of toasts, takes
 * down a toast that has had its time and puts up the next, one at a time. Two clocks are at work:
 * the wall clock decides when an entry fires, unscaled time how long its toast stays.
 */
#include "client/host/HostNotifications.h"

#include "client/host/DesktopHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <ctime>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[DesktopHost] ";

// Runs the installed desktop host's board once a frame, in the world that
// was current when something was scheduled.
class HostNotificationsPump : public WorldService {
public:
    explicit HostNotificationsPump(World& world) {
        world.AddPhaseHook(FramePhase::Input, [] {
            // The host is looked up anew each frame rather than captured, so the hook holds no
            // pointer to a host that has since been replaced or removed.
            if (DesktopHost* host = DesktopHost::Current()) host->notifications().Tick();
        });
    }
};

// Division truncates toward zero, so a negative time with a remainder needs one second less: -1500
// ms gives -1, then -2, while -1000 ms has no remainder and stays -1.
std::string LocalText(std::int64_t unixMs) {
    // Whole seconds toward the past, also before 1970.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000 - (unixMs % 1000 < 0 ? 1 : 0));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, n);
}

// A label stretched over the top (or bottom) part of the panel.
Text* AddLabel(GameObject& panel, const char* name, float top, float bottom, int size, FontStyle style) {
    // Top and bottom are fractions of the panel's height, counted from its lower edge. The anchors
    // span the panel's width, so the negative sizeDelta makes the label 60 units narrower than the
    // panel.
    GameObject* object = panel.CreateChild(name);
    RectTransform& r = object->rectTransform;
    r.anchorMin = {0.0f, bottom};
    r.anchorMax = {1.0f, top};
    r.sizeDelta = {-60.0f, 0.0f};
    Text* text = object->AddComponent<Text>();
    text->fontSize = size;
    text->fontStyle = style;
    text->alignment = TextAnchor::MiddleLeft;
    text->richText = false; // the client's texts are shown as they are
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = size;
    text->raycastTarget = false;
    return text;
}

// The toast's objects, inactive, in the persistent scene.
GameObject* MakeToast(World& world) {
    GameObject* root = world.CreateObject(HostNotifications::TOAST_OBJECT);
    // Without this a change of scene would take the toast down with the scene it was made in.
    world.DontDestroyOnLoad(root);
    // Starts hidden, because toast() takes an active object to mean that a notification is on
    // screen; ShowToast activates it once the texts are in.
    root->SetActive(false);
    root->rectTransform.anchorMin = {0.0f, 0.0f};
    root->rectTransform.anchorMax = {1.0f, 1.0f};
    root->rectTransform.sizeDelta = {0.0f, 0.0f};
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1100; // over the scenes and the host's screen, as a system notification is

    GameObject* panel = root->CreateChild("Panel");
    RectTransform& r = panel->rectTransform;
    // Both vertical anchors and the pivot lie on the top edge, so the panel hangs 40 units below
    // it with a fixed height of 220, and its width follows the canvas less 80.
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, -40.0f};
    r.sizeDelta = {-80.0f, 220.0f};
    Image* background = panel->AddComponent<Image>();
    background->color = {0.13f, 0.14f, 0.18f, 0.94f};
    background->raycastTarget = false; // taps go on to the game below
    AddLabel(*panel, "Title", 0.95f, 0.55f, 48, FontStyle::Bold);
    AddLabel(*panel, "Message", 0.55f, 0.08f, 38, FontStyle::Normal);
    return root;
}

// The paths must match the names given in MakeToast; an object or Text that is not found is passed
// over silently.
void SetLabel(GameObject& root, const char* path, const std::string& value) {
    if (GameObject* object = root.Find(path))
        if (Text* text = object->GetComponent<Text>()) text->SetText(value);
}

} // namespace

std::string HostNotifications::Scheduled::Line() const {
    return LocalText(fireTimeMs) + (repeatDaily ? " daily" : " once") + " \"" + title + "\" \"" + message +
           "\"";
}

void HostNotifications::Schedule(const NativeArgs& args) {
    // The size is tested before each access, so a short list is not indexed past its end. get_if
    // yields null for another type, and nothing is converted: a fire time that is not held as a
    // 64-bit integer is refused.
    const std::string* title = args.size() == 4 ? std::get_if<std::string>(&args[0]) : nullptr;
    const std::string* message = args.size() == 4 ? std::get_if<std::string>(&args[1]) : nullptr;
    const std::int64_t* fireTime = args.size() == 4 ? std::get_if<std::int64_t>(&args[2]) : nullptr;
    const bool* repeat = args.size() == 4 ? std::get_if<bool>(&args[3]) : nullptr;
    if (title == nullptr || message == nullptr || fireTime == nullptr || repeat == nullptr) {
        std::string given;
        for (const NativeArg& arg : args)
            given += (given.empty() ? "" : ", ") + NativeArgText(arg);
        Log::Error(std::string(LOG_PREFIX) +
                   "localNotification takes a title, a message, a fire time in Unix milliseconds (64-bit) "
                   "and a repeat flag; it was given (" +
                   given + "): nothing is scheduled");
        return;
    }
    scheduled_.push_back({*title, *message, *fireTime, *repeat});
    // Asking for the service is what brings the pump, and with it the frame hook, into the world.
    // With no current world the entry is still kept on the board.
    if (World* world = World::CurrentOrNull()) world->Service<HostNotificationsPump>();
}

void HostNotifications::Clean() {
    // Empties the board only; notifications that have fired and wait in toasts_ are still shown.
    scheduled_.clear();
}

std::vector<std::string> HostNotifications::Lines() const {
    std::vector<std::string> lines;
    for (const Scheduled& s : scheduled_)
        lines.push_back(s.Line());
    return lines;
}

std::vector<HostNotifications::Scheduled> HostNotifications::TakeDue(std::int64_t nowMs) {
    std::vector<Scheduled> due;
    std::vector<Scheduled> kept;
    for (Scheduled& s : scheduled_) {
        // An entry whose time equals nowMs counts as due.
        if (s.fireTimeMs > nowMs) {
            kept.push_back(std::move(s));
            continue;
        }
        // Copied, not moved, since a daily entry needs its texts again; the copy also keeps the
        // time that fired, which the sort and the log line use.
        due.push_back(s);
        // With nowMs two and a half days past the fire time, the division gives 2 whole days and
        // one more is added, so the next time is 3 days on. With nowMs exactly on it, the result
        // is one day on; either way it lies after nowMs.
        if (s.repeatDaily) {
            // Once however many days were missed, then on at the same time of day.
            s.fireTimeMs += (nowMs - s.fireTimeMs) / DAY_MS * DAY_MS + DAY_MS;
            kept.push_back(std::move(s));
        }
    }
    scheduled_ = std::move(kept);
    // Stable, so entries with the same time keep the order in which they stood on the board.
    std::ranges::stable_sort(due, {}, &Scheduled::fireTimeMs);
    return due;
}

void HostNotifications::Tick() {
    for (Scheduled& fired : TakeDue(WallClock::UnixMilliseconds())) {
        Log::Info(std::string(LOG_PREFIX) + "notification: " + fired.Line());
        toasts_.push_back(std::move(fired));
    }
    const double now = Time::unscaledTime;
    // The second test covers an unscaled clock that has gone back, for instance after a restart of
    // time; the toast would otherwise stay until the clock caught up.
    if (toast() != nullptr && (now - shownAt_ >= TOAST_SECONDS || now < shownAt_)) HideToast();
    // Runs after the hiding above, so the next toast can appear in the same frame in which the
    // last one goes.
    if (toast() == nullptr && !toasts_.empty()) {
        ShowToast(toasts_.front());
        toasts_.pop_front();
    }
}

// The object is kept between toasts, so its existence alone says nothing; only an active one
// counts as showing.
GameObject* HostNotifications::toast() const {
    GameObject* object = toast_.get();
    return object != nullptr && object->activeSelf() ? object : nullptr;
}

void HostNotifications::ShowToast(const Scheduled& notification) {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return;
    // The weak reference reads null before the first toast and after the object is destroyed; in
    // both cases a new one is built, otherwise the old one is reused.
    GameObject* object = toast_.get();
    if (object == nullptr) {
        object = MakeToast(*world);
        toast_ = object;
    }
    SetLabel(*object, "Panel/Title", notification.title);
    SetLabel(*object, "Panel/Message", notification.message);
    object->SetActive(true);
    shownAt_ = Time::unscaledTime;
}

void HostNotifications::HideToast() {
    if (GameObject* object = toast_.get()) object->SetActive(false);
}

} // namespace bc
