#pragma once
// The game-center service client: one request layer, the visit log with its
// upload queue, the heartbeat and the remote configuration. Process-wide: its
// state is static and its pump lives on one persistent object,
// "TalGameCenter", made by the first Init.
//
//   TalGameCenter::Init(identity);          // at start; every resume runs it again
//   TalGameCenter::SetAccount(uid, name);   // a "login" record
//   TalGameCenter::SetTodayValid();         // a "valid" record
//   ConfigNotice::Subscribe(...);           // hears Config (OnConfigInited)
//
// Contents: constants - process-wide state - start and records - service
// addresses - the request layer - the scene object (pump, pause, quit).
//
// Visits. A visit opens with an "open" record and is kept across a pause of
// up to SESSION_INTERVAL seconds; a longer absence (measured from the last
// "TAL_ALIVE" stamp, written every 10 s, on pause and on quit) closes it with
// a "close" record and opens a new one. Every record is stored
// ("TAL_SESSION_LOG": the batch in flight, then the waiting records) before
// it is sent, so records survive a crash or a quit and go out after the
// next start; a batch the service answered is not stored again. A batch in
// flight when the scene object goes (a restart of the game takes the HTTP
// queue with it) is put back at the front of the waiting records, so the
// service may see it twice but never loses it.
//
// The service. Its base address is the build setting "gameCenterUrl"
// (assets/BuildSettings.json). Empty means offline: nothing is sent and
// nothing waits, every call answers its caller's failure value at once, the
// records stay stored (at most MAX_WAITING_RECORDS of them) and the
// addresses read as empty. Calls are form POSTs to BASE_URL + "/api"
// through the HTTP queue, each with a REQUEST_TIME_LIMIT; a time-out, a
// transfer error and a status of 400 or more are transport errors. A
// transfer past its limit is aborted, so a hanging service holds a headless
// run to the wall clock (see WebRequestSystem) for one limit and no longer.
//
// Retrying. A report that fails in transport keeps its records (ahead of
// the ones made since) and is tried again after FIRST_RETRY_DELAY seconds,
// the wait doubling with each failure up to MAX_RETRY_DELAY; a failed
// heartbeat counts the same. While the wait runs neither reports nor
// heartbeats go out, so an unreachable service costs one attempt per wait.
// Any reply of the service ends the wait. The waits, the heartbeat and the
// alive stamps run on unscaled frame time (Time::unscaledDeltaTime), which a
// headless run steps deterministically and a time scale of 0 does not stop.
//
// The remote configuration in a report reply is taken only from an https
// service or one on this machine (http://127.0.0.1, http://localhost).
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/gamecenter/TalGameConfig.h"
#include "framework/json/JsonFwd.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class TalGameCenter : public Component {
public:
    // ---- Constants ----
    static constexpr std::int64_t SESSION_INTERVAL = 30; // seconds away that end a visit
    static constexpr const char* PREF_SE_LOG = "TAL_SESSION_LOG";
    static constexpr const char* PREF_SE_NOW = "TAL_SESSION_NOW";
    static constexpr const char* PREF_SE_ALIVE = "TAL_ALIVE";
    static constexpr const char* PREF_HB_INTERVAL = "TAL_HB_INTERVAL";
    static constexpr const char* PREF_CONFIG = "TAL_CONFIG";
    static constexpr const char* OBJECT_NAME = "TalGameCenter";
    static constexpr const char* BASE_URL_SETTING = "gameCenterUrl";
    static constexpr float REQUEST_TIME_LIMIT = 20.0f; // seconds per call
    // The limit calls get (REQUEST_TIME_LIMIT; tests of a hanging service
    // shorten it, since a call in flight holds headless frames to the wall clock).
    static inline float requestTimeLimit = REQUEST_TIME_LIMIT;
    static constexpr float FIRST_RETRY_DELAY = 5.0f;   // seconds after the first failure
    static constexpr float MAX_RETRY_DELAY = 300.0f;   // the longest wait between attempts
    static constexpr float ALIVE_STAMP_PERIOD = 10.0f; // seconds between "TAL_ALIVE" stamps
    static constexpr std::size_t MAX_WAITING_RECORDS = 2000;
    // What an offline call answers as its transport error.
    static constexpr const char* OFFLINE_ERROR = "no game-center service is configured";
    static constexpr const char* FORMAT_ERROR = "Response format error!";

    // ---- Process-wide state ----
    static inline JObjectPtr Config; // the remote configuration; an object from the first Init
    static inline std::shared_ptr<TalGameConfig> AppConfig; // none until the first Init
    static inline std::optional<std::string> CurUid;        // none until SetAccount
    static inline std::optional<std::string> sessionID;     // none until a visit exists
    static inline std::int64_t sessionStart = 0;            // Unix seconds the visit opened
    static inline std::int32_t hbInterval = 0;              // heartbeat seconds; 0 or less: none

    // The batch in flight (none when no report is outstanding) and the
    // records waiting behind it, oldest first.
    [[nodiscard]] static const std::optional<std::deque<JObjectPtr>>& sendingList() { return sendingList_; }
    [[nodiscard]] static const std::deque<JObjectPtr>& logList() { return logList_; }
    // Seconds of unscaled time before the next report or heartbeat may go
    // out after a transport error; 0 when none is waiting.
    [[nodiscard]] static float retryWait() { return retryWait_; }

    // ---- Start and records ----
    // Starts the client, or refreshes it on resume (see the step list in the
    // source). A null identity is refused with an error line.
    static void Init(std::shared_ptr<TalGameConfig> config);
    // Sets CurUid and records a "login".
    static void SetAccount(const std::string& uid, const std::string& name);
    // Records a "valid" day.
    static void SetTodayValid();
    // Whether there is unread feedback for the account; false on every error.
    static void CheckFeedbackRedPoint(std::function<void(bool)> cb);

    // One value of the identity, as it reads now; none before the first Init.
    [[nodiscard]] static std::optional<std::string> IdentityValue(std::string (TalGameConfig::*value)()
                                                                      const);
    // Unix seconds now, truncated toward zero (WallClock).
    [[nodiscard]] static std::int64_t nowTime();

    // ---- Service addresses (empty when offline) ----
    [[nodiscard]] static std::string BASE_URL();
    [[nodiscard]] static std::string CheckUpdateURL();
    // BASE_URL + "/feedback?appId=…&udid=…&uid=…", the values as they are.
    [[nodiscard]] static std::string FeedBackURL();
    // Whether a remote configuration from this base address is taken.
    [[nodiscard]] static bool AcceptsConfigurationFrom(std::string_view baseUrl);

    // ---- The request layer ----
    // netErr: the transport error; err: the service's error text or
    // FORMAT_ERROR; ret: the reply's "P" (a JNone when it has none). Exactly
    // one is set. An exception escaping cb is logged; cb is not called again.
    using ApiCallback = std::function<void(const std::optional<std::string>& netErr,
                                           const std::optional<std::string>& err, const JTokenPtr& ret)>;
    static void RequestAPI(const std::string& action, const JObjectPtr& params, ApiCallback cb);

    // Forgets everything held in memory, as a new process starts (tests of a
    // restart; the store is left alone). Call it with no world running.
    static void ResetProcessState();
    // The persistent object's component; null before the first Init.
    [[nodiscard]] static TalGameCenter* instance() { return ins_; }

    // ---- The scene object ----
    void Awake() override;
    void Update() override; // the pump
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TalGameCenter>&) {}

    float lastHeartbeat = 0.0f; // unscaled seconds since the last heartbeat
    float lastSetAlive = 0.0f;  // unscaled seconds since the last alive stamp

private:
    static void LoadStoredState();
    static void NewSession();
    static void AddLog(JObjectPtr record);
    static void StoreLog();
    static void StoreAlive();
    static void CapWaiting();
    static void Report();
    static void OnReportReply(const std::string& baseUrl, const std::optional<std::string>& netErr,
                              const std::optional<std::string>& err, const JTokenPtr& ret);
    static void SendHeartbeat();
    static void BackOff();
    static void RaiseConfigInited();

    static inline TalGameCenter* ins_ = nullptr;
    static inline std::optional<std::deque<JObjectPtr>> sendingList_;
    static inline std::deque<JObjectPtr> logList_;
    static inline float retryDelay_ = 0.0f; // the wait the last failure set; 0 after a reply
    static inline float retryWait_ = 0.0f;
    static inline bool heartbeatInFlight_ = false;
    static inline std::uint64_t reportSerial_ = 0; // the report whose reply counts
    static inline bool capReported_ = false;
};

// Registers TalGameCenter with the type registry (idempotent).
void RegisterGameCenterTypes();

} // namespace bc
