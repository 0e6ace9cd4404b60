#pragma once
// DevServices: the local game-center service on 127.0.0.1, for tests, for
// developers (bc-devservices, `make services`) and inside the game
// (burger-counter --dev-services).
//
//   DevServices svc(stateDir);          // opens or creates stateDir/devservices.sqlite
//   const int port = svc.Start(0);      // 0: a free port; serves on a thread of its own
//   ... the game posts to svc.BaseUrl() + "/api" ...
//   EXPECT_TRUE(svc.WaitForRequests("Client.Report", 1, std::chrono::seconds(5)));
//   svc.Stop();                         // also done by the destructor
//
// What it answers (README.md in this folder has the wire details):
//   POST /api      form fields "A" (the action) and "P" (compact JSON of the
//                  params); the reply is {"P": result} or {"E": "message"}
//                  with status 200: "Client.Report", "Client.Alive",
//                  "Feedback.RedPoint", "Order.GetList", "Order.CreateOrder",
//                  "Order.GetPayResult".
//   GET  /feedback the feedback page (POST /feedback leaves a message)
//   /dev/...       the control endpoints: what was received, the settings,
//                  paying an order, fault injection (Control below).
//
// State. The settings (remote configuration, heartbeat period, catalogue,
// red point), the orders, the feedback messages and the log of received
// requests live in SQLite and survive a restart on the same folder. Each
// construction is a new run: request counts and the default request list are
// those of the current run, so a scenario's waits do not see what an earlier
// game on the same folder sent. Fault rules are held in memory only.
//
// Routes. Counts, waits, request lists and fault rules name a route: an
// action name ("Client.Alive"), a path ("/api", "/feedback": every request to
// it), or "*" (every request but the control endpoints).
//
// Threads. Every member may be called from any thread; the server's own
// threads take the same lock. Nothing of the server waits on the caller.

#include "framework/json/JsonFwd.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// The state folder cannot be used, the port cannot be bound, or a setting
// given to the API is malformed (the message says which and why).
struct DevServicesError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A planned failure for the next `times` requests on a route. At most one of
// drop and hang; status and body may go with a delay. With none of them set
// the rule only delays.
struct DevFault {
    std::string route = "*";
    int status = 0;                  // 100..599: reply with this status (0: the normal status)
    std::optional<std::string> body; // reply with this body as it stands instead of the normal one
    bool drop = false;               // close the connection without a reply
    bool hang = false;               // no reply until `hangSeconds` pass (0: until Stop), then drop
    double hangSeconds = 0.0;
    double delaySeconds = 0.0; // wait this long first (cut short by Stop)
    int times = 1;             // requests it applies to; a request uses the first matching rule

    // {"route": "Client.Report", "status": 500, "body": "...", "drop": true,
    //  "hang": true, "seconds": 25, "delay": 0.5, "times": 2}; DevServicesError
    // naming the member when one is mistyped, unknown or out of range.
    [[nodiscard]] static DevFault FromJson(const JToken& rule);
    [[nodiscard]] JObjectPtr ToJson() const;
};

// One order, as stored.
struct DevOrder {
    enum class State { Created, Paid, Delivered };

    std::string orderId;
    int productId = 0;
    int count = 0;
    std::string appId;
    std::string pkgType;
    std::string udid;
    std::optional<std::string> uid; // none: created before any account was set
    std::string payType;
    double usPrice = 0.0; // for all `count` units
    double cnPrice = 0.0;
    State state = State::Created;
    std::int64_t createdAt = 0; // Unix seconds
    std::optional<std::int64_t> paidAt;
    std::optional<std::int64_t> deliveredAt;

    [[nodiscard]] static std::string_view StateName(State state); // "created", "paid", "delivered"
    [[nodiscard]] JObjectPtr ToJson() const;
};

// The answer of a control endpoint: an HTTP status and a JSON body.
struct DevControlReply {
    int status = 200;
    std::string body;
};

class DevServices {
public:
    static constexpr const char* STATE_FILE = "devservices.sqlite";
    static constexpr int DEFAULT_HEARTBEAT_SECONDS = 60;

    // Opens (or creates, with the folder) stateDir/devservices.sqlite and
    // starts a new run; DevServicesError when it cannot.
    explicit DevServices(const std::filesystem::path& stateDir);
    ~DevServices();
    DevServices(const DevServices&) = delete;
    DevServices& operator=(const DevServices&) = delete;

    // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its
    // own; returns the port. DevServicesError when the port cannot be bound
    // or the services are already running.
    int Start(int port = 0);
    // Ends waiting, hanging and delayed requests (hung ones are dropped),
    // stops the server and joins its threads. Does nothing when not running.
    void Stop();
    [[nodiscard]] bool running() const;
    // The bound port; 0 when not running.
    [[nodiscard]] int port() const;
    // "http://127.0.0.1:PORT" (no trailing slash), the game-center base address.
    [[nodiscard]] std::string BaseUrl() const;
    // Receives one line per request served (method, path, action, status,
    // the fault that applied) and per order paid; bc-devservices prints them.
    void SetLogger(std::function<void(const std::string&)> logger);

    // ---- Settings (stored) ----
    // The remote configuration "Client.Report" replies with; {} at first.
    void SetConfig(const JObjectPtr& config);
    [[nodiscard]] JObjectPtr Config() const;
    // The heartbeat period "Client.Report" replies with ("hbTime"); 0 or less
    // switches heartbeats off.
    void SetHeartbeat(int seconds);
    [[nodiscard]] int Heartbeat() const;
    // The products "Order.GetList" lists and orders are made of. Every entry
    // needs "id" (integer, unique), "name" (text), "payload" (array), "info"
    // (object), "usPrice", "cnPrice" (numbers) and "order" (integer);
    // "appStoreID" and "googlePlayID" are optional texts. DevServicesError
    // naming the entry and member otherwise, and nothing changes.
    void SetCatalogue(const JArrayPtr& products);
    [[nodiscard]] JArrayPtr Catalogue() const;
    // The coin packs 177 to 180, the advert removal 298 and its restorable twin 181.
    [[nodiscard]] static JArrayPtr DefaultCatalogue();
    // Whether "Feedback.RedPoint" answers true (unread feedback); false at first.
    void SetRedPoint(bool unread);
    [[nodiscard]] bool RedPoint() const;
    // Every setting back to its default.
    void ResetSettings();

    // ---- Faults (held in memory) ----
    void AddFault(const DevFault& fault);
    void ClearFaults();
    // The rules still to apply, with the requests each has left.
    [[nodiscard]] std::vector<DevFault> Faults() const;

    // ---- What was received ----
    // Requests on the route in this run (faulted ones included).
    [[nodiscard]] int RequestCount(std::string_view route) const;
    // Every route with requests in this run ("*", each path, each action) and its count.
    [[nodiscard]] std::map<std::string, int> RequestCounts() const;
    // Blocks until RequestCount(route) >= count or the timeout passes (real
    // time); whether the count was reached. For tests that drive a client on
    // another thread; the game's driver steps frames instead.
    bool WaitForRequests(std::string_view route, int count, std::chrono::milliseconds timeout) const;
    // The requests on the route in this run (or in every run), oldest first:
    // {"seq", "run", "time", "method", "path", "action", "params", "status",
    // "error", "handled", "fault"}. "params" is the parsed "P" (the page's
    // fields for /feedback), or null with the text as "rawParams" when it was
    // no JSON object; "status" is null when no reply was sent; "error" is the
    // "E" of a refused call; "handled" says the request did what it asked.
    [[nodiscard]] JArrayPtr Requests(std::string_view route = "*", bool allRuns = false) const;
    // The visit records of every "Client.Report" of this run that was taken
    // (no fault in its place, no error), in order, each
    // with the report's sequence number added as "report".
    [[nodiscard]] JArrayPtr VisitRecords() const;
    // Every order, oldest first.
    [[nodiscard]] std::vector<DevOrder> Orders() const;
    [[nodiscard]] std::optional<DevOrder> FindOrder(std::string_view orderId) const;
    // The store's word that an order was paid (the desktop host's purchase
    // panel): created → paid. False when there is no such order or it is no
    // longer in the created state.
    bool MarkPaid(std::string_view orderId);
    // The feedback messages left on the page, oldest first.
    [[nodiscard]] JArrayPtr FeedbackMessages() const;

    // ---- Control endpoints ----
    // Answers a /dev/ request exactly as the server does (the driver's `svc`
    // commands call it in-process): method "GET", "POST" or "DELETE", the
    // path with its query, the body. README.md lists the endpoints.
    [[nodiscard]] DevControlReply Control(std::string_view method, std::string_view target,
                                          std::string_view body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bc
