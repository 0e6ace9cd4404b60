#pragma once
// DevStore: the local services' state in one SQLite file (WAL journal), every
// statement with bound parameters. Not thread-safe: DevServices holds its
// lock around every call.
//
//   settings (key TEXT PRIMARY KEY, value TEXT)     JSON texts: "config", "hbTime", ...
//   runs     (id INTEGER PRIMARY KEY, started)      one row per DevServices construction
//   requests (seq INTEGER PRIMARY KEY, run, time, method, path, action, params, status, fault,
//             error, handled)
//   orders   (seq INTEGER PRIMARY KEY, order_id UNIQUE, product_id, count, app_id, pkg_type,
//             udid, uid, pay_type, us_price, cn_price, payload, state, created_at, paid_at,
//             delivered_at)
//   feedback (seq INTEGER PRIMARY KEY, time, app_id, udid, uid, message)
//
// Times are Unix seconds. A file that is not such a database is refused
// (DevServicesError) and left as it is.

#include "tools/devservices/DevServices.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace bc {

class DevStore {
public:
    // One received request as logged.
    struct Request {
        std::int64_t seq = 0;
        std::int64_t run = 0;
        std::int64_t time = 0;
        std::string method;
        std::string path;
        std::optional<std::string> action;
        std::string params;               // the "P" text, or the page's query as JSON
        std::optional<int> status;        // none: no reply (dropped, hung)
        std::optional<std::string> fault; // the rule that applied, as JSON
        std::optional<std::string> error; // the "E" text of a refused call
        bool handled = false;             // the request did what it asked (no fault took its place, no error)
    };
    // A paid order handed over, with the goods one unit delivers.
    struct Delivery {
        DevOrder order;
        std::string payload; // JSON array text
    };
    struct Feedback {
        std::int64_t time = 0;
        std::string appId;
        std::string udid;
        std::optional<std::string> uid;
        std::string message;
    };

    explicit DevStore(const std::filesystem::path& file);
    ~DevStore();
    DevStore(const DevStore&) = delete;
    DevStore& operator=(const DevStore&) = delete;

    // The run this store was opened for (a new row of runs).
    [[nodiscard]] std::int64_t run() const { return run_; }

    [[nodiscard]] std::optional<std::string> Setting(std::string_view key) const;
    // All in one transaction.
    void SetSettings(const std::vector<std::pair<std::string, std::string>>& values);
    void ClearSettings();

    std::int64_t AddRequest(const Request& request);
    // The requests of a route (DevServices.h) in one run, or in every run
    // when `run` is none, oldest first.
    [[nodiscard]] std::vector<Request> Requests(std::string_view route,
                                                std::optional<std::int64_t> run) const;

    // Stores a new order in the created state under a new id, which it returns.
    std::string CreateOrder(const DevOrder& order, const std::string& payload);
    [[nodiscard]] std::optional<DevOrder> FindOrder(std::string_view orderId) const;
    [[nodiscard]] std::vector<DevOrder> Orders() const;
    // created → paid; false when there is no such order in the created state.
    bool MarkPaid(std::string_view orderId, std::int64_t now);
    // Every paid order of the player (same app, device and account, none
    // matching none) becomes delivered, in one transaction; oldest first.
    std::vector<Delivery> TakePaid(std::string_view appId, std::string_view udid,
                                   const std::optional<std::string>& uid, std::int64_t now);

    void AddFeedback(const Feedback& feedback);
    [[nodiscard]] std::vector<Feedback> FeedbackMessages() const;

private:
    void Exec(const char* sql);
    [[nodiscard]] std::string Describe(std::string_view what) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::int64_t run_ = 0;
};

} // namespace bc
