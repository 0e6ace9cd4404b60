/*
 * Records visits as small JSON records, reports them in batches to a web service and passes on the
 * configuration it answers with. Init restores stored state, continues or replaces the visit and
 * creates the scene object whose Update drives reports, heartbeats and the alive stamp. A record
 * goes through AddLog into the waiting list and the stored log, then Report moves the whole list
 * in flight, and OnReportReply either drops the batch or puts it back. Both request kinds share
 * one retry delay, which any HTTP reply clears. The state is mostly static, so it outlives the
 * scene object.
 */
#include "framework/gamecenter/TalGameCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/BuildSettings.h"
#include "engine/device/WallClock.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/gamecenter/ConfigNotice.h"
#include "framework/gamecenter/GameCenterAnswer.h"
#include "framework/http/HttpManager.h"
#include "framework/json/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <random>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[TalGameCenter] ";

// A new visit id: a random (version 4) GUID as 32 lower-case hex digits.
// Drawn from the system's entropy, not the game's seeded generator, whose
// sequence must stay the game's alone.
std::string NewGuid() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // One draw fills four bytes, lowest first, so four draws make the sixteen.
        const std::uint32_t bits = source();
        for (std::size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(bits >> (8 * j));
    }
    // Sets the version digit and the two variant bits that the GUID format fixes. A random 0xff
    // becomes 0x4f in byte 6 and 0xbf in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0fu) | 0x40u);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3fu) | 0x80u);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (const std::uint8_t b : bytes) {
        id += HEX[b >> 4];
        id += HEX[b & 0x0fu];
    }
    return id;
}

// A whole decimal signed 64-bit number, nothing before or after it.
std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

JArrayPtr ToArray(const std::deque<JObjectPtr>& records) {
    auto array = std::make_shared<JArray>();
    array->Reserve(records.size());
    for (const JObjectPtr& record : records)
        array->Add(record);
    return array;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

} // namespace

// ---- Start and records ----

std::optional<std::string> TalGameCenter::IdentityValue(std::string (TalGameConfig::*value)() const) {
    // No identity exists before the first successful Init, and callers get nullopt instead of a
    // null dereference.
    if (AppConfig == nullptr) return std::nullopt;
    return (*AppConfig.*value)();
}

std::int64_t TalGameCenter::nowTime() {
    return WallClock::UnixMilliseconds() / 1000;
}

// Runs at the start and again on each resume, through OnApplicationPause, so every step has to
// bear repetition: stored values load only while AppConfig is null, and the object is created only
// while ins_ is null.
void TalGameCenter::Init(std::shared_ptr<TalGameConfig> config) {
    if (config == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "Init without an identity; the client does not start");
        return;
    }
    // 1. The stored values, once per process.
    if (AppConfig == nullptr) LoadStoredState();
    // 2.
    AppConfig = std::move(config);
    // 3. A visit exists: keep it, or close it and open a new one.
    if (sessionID) {
        const std::optional<std::int64_t> alive = ParseSeconds(PlayerPrefs::GetString(PREF_SE_ALIVE));
        const std::int64_t now = nowTime();
        // The stamp counts only if it lies between the visit's start and now. With a start of 1000
        // and a present time of 2000, a stamp of 900 or 2100 is refused, as happens after the
        // clock was changed, and so is a missing one.
        const bool valid = alive && *alive >= sessionStart && *alive <= now;
        if (valid && now - *alive > SESSION_INTERVAL) {
            auto close = std::make_shared<JObject>();
            close->Add("type", "close");
            close->Add("sid", sessionID);
            // The visit ends at its last stamp, not now, so the time away is not counted as part
            // of it. This record must be added before NewSession replaces sessionID.
            close->Add("time", *alive);
            AddLog(close);
            NewSession();
        } else if (!valid) {
            // Without a usable stamp there is no time to date an end with, so the old visit gets
            // no close record.
            NewSession();
        }
    } else {
        // 4.
        NewSession();
    }
    // 5. The persistent object with the pump and the pause and quit hooks.
    if (ins_ == nullptr) {
        if (World* world = World::CurrentOrNull()) {
            GameObject* object = world->CreateObject(OBJECT_NAME);
            world->DontDestroyOnLoad(object);
            (void)object->AddComponent<TalGameCenter>(); // wakes at once and becomes ins_
        } else {
            Log::Error(std::string(LOG_PREFIX) + "no world to live in: visits are recorded, not reported");
        }
    }
    if (BASE_URL().empty())
        Log::Info(std::string(LOG_PREFIX) + "no service address (build setting \"" + BASE_URL_SETTING +
                  "\"): visits are kept, not reported");
    // 6.
    RaiseConfigInited();
}

// Appends to logList_ without clearing it, so a second call in the same process would duplicate
// the waiting records; Init's check of AppConfig prevents that.
void TalGameCenter::LoadStoredState() {
    hbInterval = PlayerPrefs::GetInt(PREF_HB_INTERVAL, 0);
    Config = JObject::OptParse(PlayerPrefs::GetString(PREF_CONFIG));

    sessionID.reset();
    sessionStart = 0;
    const std::string now = PlayerPrefs::GetString(PREF_SE_NOW);
    if (!now.empty()) {
        const std::size_t comma = now.find(',');
        // "abc,1000" splits at index 3 into the id "abc" and the start 1000. Text without a comma,
        // with an empty id, or with anything but a whole number after the first comma opens a new
        // visit instead.
        const std::optional<std::int64_t> start =
            comma == std::string::npos ? std::nullopt : ParseSeconds(std::string_view(now).substr(comma + 1));
        if (comma == 0 || !start) {
            Log::Warning(std::string(LOG_PREFIX) + "the stored visit \"" + PREF_SE_NOW + "\" = \"" + now +
                         "\" is not an id and a time; a new visit opens");
        } else {
            sessionID = now.substr(0, comma);
            sessionStart = *start;
        }
    }

    const std::string stored = PlayerPrefs::GetString(PREF_SE_LOG);
    if (!stored.empty()) {
        JTokenPtr parsed;
        try {
            parsed = JToken::Parse(stored);
        } catch (const JsonException&) {
            parsed = nullptr;
        }
        const JArrayPtr records = parsed == nullptr ? nullptr : parsed->GetArray();
        if (records == nullptr) {
            Log::Warning(std::string(LOG_PREFIX) + "the stored visit records (\"" + PREF_SE_LOG +
                         "\") are not a JSON array; they are dropped");
        } else {
            int skipped = 0;
            for (const JTokenPtr& record : *records) {
                // Report reads members of each record, so entries that are not objects are left
                // out here and the rest of the log is kept.
                if (JObjectPtr object = record->GetObject())
                    logList_.push_back(std::move(object));
                else
                    ++skipped;
            }
            if (skipped > 0)
                Log::Warning(std::string(LOG_PREFIX) + std::to_string(skipped) +
                             " stored visit record(s) in \"" + PREF_SE_LOG +
                             "\" are not objects; they are skipped");
            CapWaiting();
        }
    }
}

// The id and start are set in the preferences before AddLog, whose StoreLog then saves the file,
// so the visit and its open record reach it together.
void TalGameCenter::NewSession() {
    sessionID = NewGuid();
    sessionStart = nowTime();
    PlayerPrefs::SetString(PREF_SE_NOW, *sessionID + "," + std::to_string(sessionStart));
    auto open = std::make_shared<JObject>();
    open->Add("type", "open");
    open->Add("sid", sessionID);
    open->Add("time", sessionStart);
    AddLog(open);
}

void TalGameCenter::SetAccount(const std::string& uid, const std::string& name) {
    // Kept for later use as well: SetTodayValid, the feedback page address and the red point
    // request all read it.
    CurUid = uid;
    auto login = std::make_shared<JObject>();
    login->Add("type", "login");
    login->Add("time", nowTime());
    login->Add("sid", sessionID);
    login->Add("uid", CurUid);
    login->Add("name", name);
    AddLog(login);
}

void TalGameCenter::SetTodayValid() {
    auto valid = std::make_shared<JObject>();
    valid->Add("type", "valid");
    valid->Add("time", nowTime());
    valid->Add("sid", sessionID);
    valid->Add("uid", CurUid);
    AddLog(valid);
}

// The cap is applied before storing, so records it drops do not return from the file at the next
// start.
void TalGameCenter::AddLog(JObjectPtr record) {
    logList_.push_back(std::move(record));
    CapWaiting();
    StoreLog();
}

void TalGameCenter::StoreLog() {
    // Works on a copy, so the batch in flight stays where it is. Writing it ahead of the waiting
    // records keeps the order and means a process that ends before the reply still finds those
    // records at its next start.
    std::deque<JObjectPtr> unreported = sendingList_.value_or(std::deque<JObjectPtr>{});
    unreported.insert(unreported.end(), logList_.begin(), logList_.end());
    PlayerPrefs::SetString(PREF_SE_LOG, ToArray(unreported)->ToString());
    // On the file before the pump can send it.
    PlayerPrefs::Save();
}

// Init reads this stamp to decide whether the visit goes on, and uses it as the end time if it
// does not.
void TalGameCenter::StoreAlive() {
    PlayerPrefs::SetString(PREF_SE_ALIVE, std::to_string(nowTime()));
}

// A service out of reach for a long time must not grow the stored log
// without end: the oldest waiting records give way.
void TalGameCenter::CapWaiting() {
    // Only waiting records are counted; a batch in flight is not, so the stored log can hold more
    // than the limit.
    if (logList_.size() <= MAX_WAITING_RECORDS) return;
    const std::size_t excess = logList_.size() - MAX_WAITING_RECORDS;
    logList_.erase(logList_.begin(), logList_.begin() + static_cast<std::ptrdiff_t>(excess));
    // The flag keeps the warning to one per process, since at the limit each new record would
    // otherwise log it again.
    if (!capReported_) {
        capReported_ = true;
        Log::Warning(std::string(LOG_PREFIX) + "more than " + std::to_string(MAX_WAITING_RECORDS) +
                     " visit records wait to be reported; the oldest are dropped");
    }
}

void TalGameCenter::RaiseConfigInited() {
    ConfigNotice::Raise({Config, CheckUpdateURL(), FeedBackURL()});
}

void TalGameCenter::CheckFeedbackRedPoint(std::function<void(bool)> cb) {
    auto params = std::make_shared<JObject>();
    params->Add("appId", IdentityValue(&TalGameConfig::AppID));
    params->Add("udid", IdentityValue(&TalGameConfig::UDID));
    params->Add("uid", CurUid);
    RequestAnswer<bool>(
        LOG_PREFIX, "Feedback.RedPoint", params, false,
        [](const JToken& result) { return result.OptBool(false); }, std::move(cb));
}

// ---- Reports and heartbeats ----

void TalGameCenter::Report() {
    // 1.
    if (sendingList_ || logList_.empty() || retryWait_ > 0.0f) return;
    // 2.
    sendingList_ = std::move(logList_);
    // A moved-from deque is valid but its content is unspecified, so it is emptied explicitly
    // before new records arrive.
    logList_.clear();
    // 3.
    auto params = std::make_shared<JObject>();
    params->Add("logs", ToArray(*sendingList_));
    params->Add("time", nowTime());
    // Identity and device details go along only when the batch contains the start of a visit;
    // other batches carry just the records and the time.
    const bool opens = std::ranges::any_of(
        *sendingList_, [](const JObjectPtr& record) { return (*record)["type"]->OptString() == "open"; });
    if (opens) {
        const std::optional<std::string> appId = IdentityValue(&TalGameConfig::AppID);
        if (!appId || appId->empty()) {
            // The batch stays in flight: nothing more is reported in this
            // process, and the stored records wait for the next start.
            Log::Error(std::string(LOG_PREFIX) + "Report failed: AppID is null");
            return;
        }
        params->Add("appId", appId);
        params->Add("pkgType", IdentityValue(&TalGameConfig::PkgType));
        params->Add("pkgVersion", IdentityValue(&TalGameConfig::PkgVersion));
        params->Add("udid", IdentityValue(&TalGameConfig::UDID));
        // AppConfig cannot be null here, because a missing one would have left appId empty and
        // returned above.
        params->Add("info", AppConfig->DeviceInfo());
    }
    // 4.
    RequestAPI("Client.Report", params,
               [baseUrl = BASE_URL(), serial = ++reportSerial_](const std::optional<std::string>& netErr,
                                                                const std::optional<std::string>& err,
                                                                const JTokenPtr& ret) {
                   // A batch given up with the scene object has gone back to the waiting records.
                   if (serial != reportSerial_ || !sendingList_) return;
                   // baseUrl is the address read when the report was sent, so a configuration is
                   // judged by that one and not by whatever the setting holds when the reply
                   // comes.
                   OnReportReply(baseUrl, netErr, err, ret);
               });
}

// Only a transport error returns the batch for another try. Any answer finishes it, a service
// error or an unreadable body included. The caller has already checked that sendingList_ holds a
// batch.
void TalGameCenter::OnReportReply(const std::string& baseUrl, const std::optional<std::string>& netErr,
                                  const std::optional<std::string>& err, const JTokenPtr& ret) {
    if (netErr) {
        Log::Error(std::string(LOG_PREFIX) + "Report failed: " + *netErr);
        // Back at the front: the records made meanwhile follow the batch.
        logList_.insert(logList_.begin(), sendingList_->begin(), sendingList_->end());
        // Must come after the insert, which reads the batch, and before StoreLog, which would
        // otherwise write the same records twice, once from each list.
        sendingList_.reset();
        CapWaiting();
        StoreLog();
        BackOff();
        return;
    }
    if (err) Log::Error(std::string(LOG_PREFIX) + "Report error: " + *err);
    // Answered: the batch is done.
    sendingList_.reset();
    StoreLog();
    // RequestAPI passes a null result along with a service error, so such a reply ends here and
    // leaves the interval and the configuration as they were.
    if (ret == nullptr || !ret->IsObject()) return;
    // A reply without a usable interval gives 0, which stops the heartbeats, as Update sends them
    // only for an interval above 0.
    hbInterval = (*ret)["hbTime"]->OptInt(0);
    PlayerPrefs::SetInt(PREF_HB_INTERVAL, hbInterval);
    if (JObjectPtr config = (*ret)["config"]->GetObject()) {
        if (AcceptsConfigurationFrom(baseUrl)) {
            Config = std::move(config);
            PlayerPrefs::SetString(PREF_CONFIG, Config->ToString());
        } else {
            Log::Warning(std::string(LOG_PREFIX) + "a remote configuration from " + baseUrl +
                         " is ignored: only an https service or one on this machine may configure the game");
        }
    }
    // Raised even when the reply brought no configuration or it was ignored; listeners then get
    // the one already held.
    RaiseConfigInited();
}

void TalGameCenter::SendHeartbeat() {
    // One at a time, and none while the service is known to be out of reach.
    if (heartbeatInFlight_ || retryWait_ > 0.0f) return;
    // Set before the request, because RequestAPI can answer before it returns, for instance
    // without a service address. Set afterwards, the flag would overwrite the callback's reset and
    // block later heartbeats.
    heartbeatInFlight_ = true;
    auto params = std::make_shared<JObject>();
    params->Add("sessionId", sessionID);
    RequestAPI(
        "Client.Alive", params,
        [](const std::optional<std::string>& netErr, const std::optional<std::string>&, const JTokenPtr&) {
            heartbeatInFlight_ = false;
            // A service error still proves the service can be reached, so only a transport error
            // delays the next attempt.
            if (netErr) BackOff();
        });
}

// Successive failures wait FIRST_RETRY_DELAY, then twice and four times that, up to
// MAX_RETRY_DELAY. Reports and heartbeats share the wait, and a reply to any request sets it back
// to zero.
void TalGameCenter::BackOff() {
    retryDelay_ = retryDelay_ <= 0.0f ? FIRST_RETRY_DELAY : std::min(retryDelay_ * 2.0f, MAX_RETRY_DELAY);
    retryWait_ = retryDelay_;
}

// ---- Service addresses ----

std::string TalGameCenter::BASE_URL() {
    // Trailing slashes go because the paths appended later begin with one; "/" + "/api" would give
    // "//api".
    std::string base = BuildSettings::Get(BASE_URL_SETTING);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string TalGameCenter::CheckUpdateURL() {
    const std::string base = BASE_URL();
    return base.empty() ? std::string() : base + "/api/update/check";
}

std::string TalGameCenter::FeedBackURL() {
    const std::string base = BASE_URL();
    if (base.empty()) return {};
    return base + "/feedback?appId=" + IdentityValue(&TalGameConfig::AppID).value_or("") +
           "&udid=" + IdentityValue(&TalGameConfig::UDID).value_or("") + "&uid=" + CurUid.value_or("");
}

bool TalGameCenter::AcceptsConfigurationFrom(std::string_view baseUrl) {
    const std::string url = AsciiLower(baseUrl);
    if (url.starts_with("https://")) return true;
    constexpr std::string_view HTTP = "http://";
    if (!url.starts_with(HTTP)) return false;
    const std::string_view rest = std::string_view(url).substr(HTTP.size());
    // The host ends at the first port, path, query or fragment mark, so "localhost:8080/x" gives
    // "localhost". The comparison is exact: "localhost.example" does not match.
    const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
    return host == "127.0.0.1" || host == "localhost";
}

// ---- The request layer ----

void TalGameCenter::RequestAPI(const std::string& action, const JObjectPtr& params, ApiCallback cb) {
    // Exceptions stop here: the caller's callback runs at most once.
    auto answer = [action, cb = std::move(cb)](const std::optional<std::string>& netErr,
                                               const std::optional<std::string>& err, const JTokenPtr& ret) {
        if (!cb) return;
        try {
            cb(netErr, err, ret);
        } catch (const std::exception& e) {
            Log::Error(std::string(LOG_PREFIX) + action + " reply handling failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(LOG_PREFIX) + action + " reply handling failed");
        }
    };
    const std::string base = BASE_URL();
    HttpManager* http = base.empty() ? nullptr : HttpManager::ins();
    if (http == nullptr) {
        // This answer arrives before RequestAPI returns, so callers must have their own state in
        // place before they call it.
        answer(std::string(base.empty() ? OFFLINE_ERROR : "no HTTP queue to send with"), std::nullopt,
               nullptr);
        return;
    }
    WWWForm form;
    form.AddField("A", action);
    form.AddField("P", params != nullptr ? params->ToString() : std::string("{}"));
    (void)http->Post(
        base + "/api", form,
        [action, answer](const std::optional<std::string>& error, const std::shared_ptr<WebRequest>& www) {
            if (error) {
                // A transfer past its limit would run on, holding a headless
                // run to the wall clock while the service hangs.
                if (*error == HttpManager::TIMEOUT_ERROR) www->Abort();
                answer(error, std::nullopt, nullptr);
                return;
            }
            // Any reply shows the service is there again.
            retryDelay_ = 0.0f;
            retryWait_ = 0.0f;
            JTokenPtr body;
            try {
                body = JToken::Parse(www->text());
            } catch (const JsonException&) {
                body = nullptr;
            }
            if (body == nullptr || !body->IsObject()) {
                // An unreadable body counts as a service error, not a transport error, so a report
                // answered this way is finished and not sent again.
                Log::Error(std::string(LOG_PREFIX) + action + ": " + FORMAT_ERROR);
                answer(std::nullopt, std::string(FORMAT_ERROR), nullptr);
                return;
            }
            // A string in "E" marks a failed call, and "P" is then not looked at.
            if (std::optional<std::string> e = (*body)["E"]->GetString()) {
                answer(std::nullopt, std::move(e), nullptr);
                return;
            }
            answer(std::nullopt, std::nullopt, (*body)["P"]);
        },
        {}, requestTimeLimit);
}

void TalGameCenter::ResetProcessState() {
    requestTimeLimit = REQUEST_TIME_LIMIT;
    Config.reset();
    // With this null, the next Init reads the stored values again, as at a process start.
    AppConfig.reset();
    CurUid.reset();
    sessionID.reset();
    sessionStart = 0;
    hbInterval = 0;
    sendingList_.reset();
    logList_.clear();
    retryDelay_ = 0.0f;
    retryWait_ = 0.0f;
    heartbeatInFlight_ = false;
    capReported_ = false;
    // Raised, not zeroed: a reply still on its way holds an older serial and must not match a
    // later report.
    ++reportSerial_;
}

// ---- The scene object ----

void TalGameCenter::Awake() {
    if (ins_ == nullptr) ins_ = this;
}

void TalGameCenter::Update() {
    // Unscaled time keeps the retry wait, heartbeats and stamps running when the game slows or
    // stops its time scale.
    const float dt = Time::unscaledDeltaTime;
    // 1. Only with a service to talk to.
    if (!BASE_URL().empty()) {
        // a.
        retryWait_ = std::max(0.0f, retryWait_ - dt);
        // Called every frame; Report itself returns at once while a batch is in flight, nothing
        // waits or the retry wait has not run out.
        Report();
        // b.
        if (hbInterval > 0) {
            lastHeartbeat += dt;
            // With an interval of 30 the heartbeat is due on the first frame that brings the sum
            // to 30 or more. The count restarts even if SendHeartbeat then declines to send.
            if (lastHeartbeat >= static_cast<float>(hbInterval)) {
                lastHeartbeat = 0.0f;
                SendHeartbeat();
            }
        }
    }
    // 2.
    lastSetAlive += dt;
    // Runs without a service address too, since continuing a visit depends on the stamp alone.
    if (lastSetAlive > ALIVE_STAMP_PERIOD) {
        lastSetAlive = 0.0f;
        StoreAlive();
    }
}

// Pausing leaves a stamp, and resuming goes through Init again, which measures the time since that
// stamp and opens a new visit if the pause was longer than SESSION_INTERVAL.
void TalGameCenter::OnApplicationPause(bool paused) {
    if (paused)
        StoreAlive();
    else if (AppConfig != nullptr)
        Init(AppConfig);
}

void TalGameCenter::OnApplicationQuit() {
    StoreAlive();
}

void TalGameCenter::OnDestroy() {
    StoreAlive();
    // Only the instance that Awake registered may hand back the batch; a second one going away
    // must not disturb the request of the first.
    if (ins_ != this) return;
    ins_ = nullptr;
    // A restart of the game destroys the HTTP queue with this object, and
    // with it the reply of a report in flight: the batch goes back to the
    // front of the waiting records for the next pump (a reply that still
    // comes is ignored, so the service may see those records twice, never
    // none of them).
    if (sendingList_) {
        ++reportSerial_;
        logList_.insert(logList_.begin(), sendingList_->begin(), sendingList_->end());
        sendingList_.reset();
        CapWaiting();
        StoreLog();
    }
    // The reply that would clear this may be lost with the queue, and a flag left set would stop
    // heartbeats for the rest of the process.
    heartbeatInFlight_ = false;
}

void RegisterGameCenterTypes() {
    TypeRegistry::Instance().Register<TalGameCenter>("TalGameCenter");
}

} // namespace bc
