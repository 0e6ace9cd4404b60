/*
 * Runs an HTTP server on the loopback address that plays the game-center API and the feedback
 * page, with its settings, orders and request log in a DevStore. Game routes pass through
 * Impl::Serve, which takes a matching fault rule, makes the reply under the mutex and records the
 * request. The /dev/ routes bypass Serve and go to HandleDevControl with the owning DevServices.
 * The public methods take the same mutex, so none of them may be called while it is held. Start
 * and Stop have a lock of their own.
 */
#include "tools/devservices/DevServices.h"

#include "engine/net/HttpStatus.h"
#include "framework/json/Json.h"
#include "tools/devservices/DevCatalogue.h"
#include "tools/devservices/DevControl.h"
#include "tools/devservices/DevHttpServer.h"
#include "tools/devservices/DevStore.h"
#include "tools/devservices/FeedbackPage.h"
#include "tools/devservices/GameCenterActions.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace bc {
namespace {

// Binding to this address only keeps the server out of reach of other machines.
constexpr const char* LOOPBACK = "127.0.0.1";
// 1,048,576 bytes. It is both httplib's payload limit and the limit WholeForm counts against while
// reading.
constexpr std::size_t MAX_BODY = 1 << 20;
// A delayed or hanging request keeps its worker thread for the whole wait, so sixteen of them at
// once leave further requests queued.
constexpr std::size_t WORKER_THREADS = 16;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Exact comparison, with no prefixes. A post to /api with the action Client.Report matches "*",
// "/api" and "Client.Report", the same three keys that Record counts.
bool RouteMatches(std::string_view route, std::string_view path, const std::optional<std::string>& action) {
    return route == "*" || route == path || (action && route == *action);
}

// A rule takes the service's place when it answers for it or gives no answer.
bool ReplacesReply(const DevFault& fault) {
    // A rule with only a delay gives false: the request waits and then gets its normal reply. An
    // empty body still counts as a body.
    return fault.drop || fault.hang || fault.status != 0 || fault.body;
}

// A POST handler that reads the body itself, up to MAX_BODY, and parses a
// form from it before `handler` runs. httplib refuses a form of more than
// 8 KiB with 413 when it reads the body (its library is built with that
// limit), and a report of the records of a long offline game is larger.
// A POST without a body goes to `handler` registered the ordinary way.
httplib::Server::HandlerWithContentReader WholeForm(httplib::Server::Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& read) {
        // The request arrives const, so the body and the form fields are filled into a copy.
        httplib::Request whole = req;
        bool tooLarge = false;
        const bool complete = read([&](const char* data, std::size_t length) {
            // Tested before appending, so the copy never grows past the limit. With 1,048,570
            // bytes held, a piece of 10 would make 1,048,580 and is refused; returning false ends
            // the read.
            tooLarge = whole.body.size() + length > MAX_BODY;
            if (!tooLarge) whole.body.append(data, length);
            return !tooLarge;
        });
        // httplib itself refuses a length above the payload limit (413) before reading.
        if (tooLarge || res.status == 413) {
            res.status = 413;
            res.set_content("the body is larger than " + std::to_string(MAX_BODY) + " bytes", "text/plain");
            return;
        }
        // Must come after the size test: a read ended for its size is incomplete as well and would
        // otherwise answer 400 instead of 413.
        if (!complete) {
            res.status = 400;
            res.set_content("the body could not be read", "text/plain");
            return;
        }
        // Compares only the start, since a charset may follow the type.
        if (whole.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
            httplib::detail::parse_query_text(whole.body, whole.params);
        handler(whole, res);
    };
}

// A field that was not sent is left out, so the log can tell it from one sent empty. The JSON text
// is what Requests later parses back into "params".
std::string ParamsText(const httplib::Request& req, std::initializer_list<const char*> names) {
    auto params = std::make_shared<JObject>();
    for (const char* name : names)
        if (req.has_param(name)) params->Add(name, req.get_param_value(name));
    return params->ToString();
}

std::string StatusText(int status) {
    const std::string_view reason = ReasonPhrase(status);
    return reason.empty() ? "Status " + std::to_string(status) : std::string(reason);
}

} // namespace

struct DevServices::Impl {
    // Members are built before this body runs, so the store is open when the settings are read. A
    // stored setting that cannot be read makes the constructor throw.
    explicit Impl(const std::filesystem::path& stateDir) : store(stateDir / STATE_FILE) { LoadSettings(); }

    // A reply the service has made up its mind about.
    struct Reply {
        // A refused action keeps 200 and carries its message in the body. Other statuses come from
        // a fault rule, a bad feedback message or an exception.
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::optional<std::string> error; // the "E" text
        // True only when the service did what was asked. VisitRecords relies on it to leave out
        // reports that were refused or answered by a fault rule.
        bool handled = false;
    };

    // One request to a game route, from receipt to reply; `produce` makes the
    // normal reply and runs under the lock.
    template <class Produce>
    void Serve(const httplib::Request& req, httplib::Response& res, const std::optional<std::string>& action,
               const std::string& params, Produce produce) {
        // Takes the mutex itself, so it must run before any lock here. The use of the rule is
        // spent on receipt, even if Stop then cuts the delay short.
        const std::optional<DevFault> fault = TakeFault(req.path, action);
        const std::optional<std::string> faultText =
            fault ? std::optional<std::string>(fault->ToJson()->ToString()) : std::nullopt;
        // The caller must hold the mutex. A status of none means that the client got no reply.
        auto record = [&](std::optional<int> status, const Reply* reply) {
            DevStore::Request row;
            row.time = NowSeconds();
            row.method = req.method;
            row.path = req.path;
            row.action = action;
            row.params = params;
            row.status = status;
            row.fault = faultText;
            if (reply) {
                row.error = reply->error;
                row.handled = reply->handled;
            }
            Record(row);
        };
        if (fault && fault->delaySeconds > 0 && !Sleep(fault->delaySeconds)) {
            // Stopped during the delay: the request gets no answer.
            std::lock_guard lock(mutex);
            record(std::nullopt, nullptr);
            DevHttpServer::DropCurrentConnection();
            return;
        }
        // A rule can combine a delay with a drop or a hang; the delay has passed by now.
        if (fault && (fault->hang || fault->drop)) {
            {
                // Recorded before the wait, so that WaitForRequests sees a request that is still
                // hanging. The block ends the lock, because Sleep takes the same mutex.
                std::lock_guard lock(mutex);
                record(std::nullopt, nullptr);
            }
            // A limit of 0 becomes -1, which waits until Stop. Either way a hang ends like a drop,
            // without a reply.
            if (fault->hang) (void)Sleep(fault->hangSeconds > 0 ? fault->hangSeconds : -1.0);
            DevHttpServer::DropCurrentConnection();
            return;
        }
        Reply reply;
        {
            // One lock covers both the action and its record, so whoever is woken by the new count
            // also finds the effects of the request in the store.
            std::lock_guard lock(mutex);
            // The action does not run at all when a rule answers in its place: a faulted order
            // request creates no order.
            if (fault && ReplacesReply(*fault)) {
                // A rule with only a body answers 200. A rule with only a status sends the reason
                // phrase, or text like "Status 599" where there is none.
                reply.status = fault->status != 0 ? fault->status : 200;
                reply.body = fault->body ? *fault->body : StatusText(reply.status);
                reply.contentType = "text/plain";
            } else {
                try {
                    reply = produce();
                } catch (const std::exception& e) {
                    // The store could not take the request (a full disk, say).
                    reply.status = 500;
                    reply.body = std::string("dev services: ") + e.what();
                    reply.contentType = "text/plain";
                }
            }
            record(reply.status, &reply);
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }

    // Runs under the mutex, called by Serve. A problem with the form or with the action becomes an
    // "E" reply, a result becomes "P".
    Reply Api(const httplib::Request& req) {
        Reply reply;
        auto fail = [&](std::string message) {
            auto body = std::make_shared<JObject>();
            // Added to the body before the message is moved into `error`; the other order would
            // send an empty text.
            body->Add("E", message);
            reply.body = body->ToString();
            reply.error = std::move(message);
            return reply;
        };
        if (!req.has_param("A")) return fail("the form field \"A\" (the action) is missing");
        if (!req.has_param("P")) return fail("the form field \"P\" (the params as JSON) is missing");
        const std::string action = req.get_param_value("A");
        JObjectPtr params;
        try {
            // Text that does not parse and JSON that is not an object end in different messages,
            // the second through a null `params`.
            const JTokenPtr parsed = JToken::Parse(req.get_param_value("P"));
            params = parsed ? parsed->GetObject() : nullptr;
        } catch (const std::exception& e) {
            return fail(std::string("\"P\" is not JSON: ") + e.what());
        }
        if (params == nullptr) return fail("\"P\" must be a JSON object");
        // BaseUrlLocked rather than BaseUrl, since the mutex is already held and cannot be taken
        // twice.
        GameCenterContext context{store,    config,          heartbeat,   catalogue,
                                  redPoint, BaseUrlLocked(), NowSeconds()};
        // Only DevServicesError is turned into an "E" reply. Other exceptions pass on to Serve,
        // which answers 500.
        try {
            const JTokenPtr result = RunGameCenterAction(context, action, *params);
            auto body = std::make_shared<JObject>();
            body->Add("P", result);
            reply.body = body->ToString();
            reply.handled = true;
            return reply;
        } catch (const DevServicesError& e) {
            return fail(e.what());
        }
    }

    // Shows the same page for both methods. A post first stores its message, or sets a notice why
    // not, and then the page is drawn.
    Reply FeedbackPage(const httplib::Request& req, bool posted) {
        FeedbackPageView view{
            req.get_param_value("appId"), req.get_param_value("udid"), req.get_param_value("uid"), {}, {}};
        Reply reply;
        reply.contentType = "text/html; charset=utf-8";
        // An empty uid is stored and compared as none, so a player without an account sees only
        // messages sent without one.
        const std::optional<std::string> uid =
            view.uid.empty() ? std::nullopt : std::optional<std::string>(view.uid);
        if (posted) {
            const std::string message = req.get_param_value("message");
            if (message.empty() || message.size() > MAX_FEEDBACK_LENGTH) {
                reply.status = 400;
                view.notice = "A message needs 1 to " + std::to_string(MAX_FEEDBACK_LENGTH) + " characters.";
                reply.error = view.notice;
            } else {
                // Added before the messages are read below, so the page that answers the post
                // already shows the new one.
                store.AddFeedback({NowSeconds(), view.appId, view.udid, uid, message});
                view.notice = "Thank you! Your message has been sent.";
                reply.handled = true;
            }
        } else {
            reply.handled = true;
        }
        for (DevStore::Feedback& m : store.FeedbackMessages())
            if (m.appId == view.appId && m.udid == view.udid && m.uid == uid)
                view.messages.push_back(std::move(m));
        reply.body = RenderFeedbackPage(view);
        return reply;
    }

    // Uses the first matching rule in the order they were added; a later rule for the same route
    // waits until the earlier one is used up. A rule with times 3 serves three requests and is
    // erased with the third.
    std::optional<DevFault> TakeFault(std::string_view path, const std::optional<std::string>& action) {
        std::lock_guard lock(mutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (!RouteMatches(it->route, path, action)) continue;
            // A copy, because the rule itself may be erased two lines on. Its count is set to 1 so
            // that the log shows this one use, not what was left.
            DevFault applied = *it;
            applied.times = 1;
            if (--it->times <= 0) faults.erase(it);
            return applied;
        }
        return std::nullopt;
    }

    // Waits for the seconds (a negative wait lasts until Stop); false when Stop cut it short.
    bool Sleep(double seconds) {
        // Waiting releases the mutex, so other requests go on. The caller must not hold it
        // already.
        std::unique_lock lock(mutex);
        auto stopped = [this] { return stopping; };
        if (seconds < 0) {
            stopChanged.wait(lock, stopped);
            return false;
        }
        // wait_for returns whether `stopping` is set, hence the negation. If Stop has already
        // begun, it returns without waiting.
        return !stopChanged.wait_for(lock, std::chrono::duration<double>(seconds), stopped);
    }

    // Under the lock.
    void Record(const DevStore::Request& row) {
        // A request that cannot be logged still counts, so a caller in WaitForRequests is not left
        // waiting.
        try {
            (void)store.AddRequest(row);
        } catch (const DevServicesError& e) {
            Say(std::string("cannot log a request: ") + e.what());
        }
        // A Client.Report post to /api adds one each to "*", "/api" and "Client.Report".
        ++counts["*"];
        ++counts[row.path];
        if (row.action) ++counts[*row.action];
        countChanged.notify_all();
        // Builds lines such as "POST /api Client.Report -> 200", or "-> no reply" for a drop or a
        // hang, with the error and the rule after it.
        std::string line = row.method + " " + row.path;
        if (row.action) line += " " + *row.action;
        line += " -> " + (row.status ? std::to_string(*row.status) : std::string("no reply"));
        if (row.error) line += " E: " + *row.error;
        if (row.fault) line += " fault " + *row.fault;
        Say(line);
    }

    // Called with the mutex held, so a logger must not call back into DevServices methods that
    // lock it: that would deadlock.
    void Say(const std::string& line) const {
        if (logger) logger(line);
    }

    // Sets every default first and then lays the stored values over them, so a missing key means
    // the default. ResetSettings depends on this after clearing the store.
    void LoadSettings() {
        config = std::make_shared<JObject>();
        heartbeat = DEFAULT_HEARTBEAT_SECONDS;
        catalogue = devcatalogue::Default();
        redPoint = false;
        auto bad = [](const char* key, const std::string& why) {
            return DevServicesError(std::string("dev services: the stored setting \"") + key +
                                    "\" cannot be read (" + why + "); set it again or remove the state file");
        };
        if (const std::optional<std::string> text = store.Setting("config")) {
            config = JObject::OptParse(*text, nullptr);
            if (config == nullptr) throw bad("config", "not a JSON object");
        }
        if (const std::optional<std::string> text = store.Setting("hbTime")) {
            const JTokenPtr value = JToken::OptParse(*text, nullptr);
            if (value == nullptr || !value->GetInt()) throw bad("hbTime", "not a whole number");
            heartbeat = *value->GetInt();
        }
        if (const std::optional<std::string> text = store.Setting("catalogue")) {
            catalogue = JArray::OptParse(*text, nullptr);
            if (catalogue == nullptr) throw bad("catalogue", "not a JSON array");
            // Stored products are checked like new ones, and the error is reworded to name the
            // setting.
            try {
                devcatalogue::Validate(*catalogue);
            } catch (const DevServicesError& e) {
                throw bad("catalogue", e.what());
            }
        }
        if (const std::optional<std::string> text = store.Setting("redPoint")) redPoint = *text == "true";
    }

    // The caller must hold the mutex. While the server is stopped the port in the address is 0.
    [[nodiscard]] std::string BaseUrlLocked() const {
        return "http://" + std::string(LOOPBACK) + ":" + std::to_string(port);
    }

    void Routes(DevHttpServer& http) {
        const httplib::Server::Handler api = [this](const httplib::Request& req, httplib::Response& res) {
            // None when the field is missing, which keeps such a request out of the counts by
            // action.
            const std::optional<std::string> action =
                req.has_param("A") ? std::optional<std::string>(req.get_param_value("A")) : std::nullopt;
            Serve(req, res, action, req.get_param_value("P"), [&] { return Api(req); });
        };
        http.Post("/api", api);
        http.Post("/api", WholeForm(api));
        // Answered outside Serve: a GET here is neither counted nor logged, and it uses up no
        // fault rule.
        http.Get("/api", [](const httplib::Request&, httplib::Response& res) {
            res.status = 405;
            res.set_header("Allow", "POST");
            res.set_content("the game-center API takes POST with the form fields A and P", "text/plain");
        });
        http.Get("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res, std::nullopt, ParamsText(req, {"appId", "udid", "uid"}),
                  [&] { return FeedbackPage(req, false); });
        });
        const httplib::Server::Handler feedback = [this](const httplib::Request& req,
                                                         httplib::Response& res) {
            Serve(req, res, std::nullopt, ParamsText(req, {"appId", "udid", "uid", "message"}),
                  [&] { return FeedbackPage(req, true); });
        };
        http.Post("/feedback", feedback);
        http.Post("/feedback", WholeForm(feedback));
        // Also outside Serve, so a rule for "*" cannot cut off the requests that would clear it.
        // The target, unlike the path, includes the query.
        auto control = [this](const httplib::Request& req, httplib::Response& res) {
            const DevControlReply reply = HandleDevControl(*owner, req.method, req.target, req.body);
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        http.Get("/dev/.*", control);
        http.Post("/dev/.*", control);
        http.Delete("/dev/.*", control);
    }

    DevServices* owner = nullptr;
    mutable std::mutex mutex; // the state below, the store
    DevStore store;
    JObjectPtr config;
    int heartbeat = DEFAULT_HEARTBEAT_SECONDS;
    JArrayPtr catalogue;
    bool redPoint = false;
    // Order matters: TakeFault searches from the front.
    std::vector<DevFault> faults;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, int, std::less<>> counts; // this run's requests by route
    mutable std::condition_variable countChanged;
    std::condition_variable stopChanged;
    // Guarded by the mutex and paired with stopChanged; Start clears it again.
    bool stopping = false;
    // 0 while stopped; running() goes by this.
    int port = 0;
    std::function<void(const std::string&)> logger;

    // Taken before `mutex` where both are needed. Request handlers never take it, so Stop can hold
    // it while it waits for them.
    std::mutex lifecycle; // Start and Stop
    std::unique_ptr<DevHttpServer> server;
    std::thread thread;
};

DevServices::DevServices(const std::filesystem::path& stateDir) : impl_(std::make_unique<Impl>(stateDir)) {
    // The control routes need the public object. It is set before Start can register them.
    impl_->owner = this;
}

DevServices::~DevServices() {
    // Joins the server thread first: destroying a std::thread that is still joinable ends the
    // process.
    Stop();
}

// Port 0 picks a free port. The return value is the port in use, and the call returns only once
// the server accepts connections.
int DevServices::Start(int port) {
    std::lock_guard lifecycle(impl_->lifecycle);
    // A joinable thread is the sign of a running server; Stop joins it and so allows a new Start.
    if (impl_->thread.joinable())
        throw DevServicesError("dev services: already running on port " + std::to_string(impl_->port));
    if (port < 0 || port > 65535) throw DevServicesError("dev services: no port " + std::to_string(port));
    auto server = std::make_unique<DevHttpServer>();
    server->new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    server->set_payload_max_length(MAX_BODY);
    // Five seconds each, which DevHttpServer turns into poll timeouts of 5000 ms.
    server->set_read_timeout(5, 0);
    server->set_write_timeout(5, 0);
    // httplib's default also sets SO_REUSEPORT, which lets a second server
    // take the same port and split the requests with the first.
    server->set_socket_options([](socket_t sock) {
        // Allows a restart on the same port while old connections are still in TIME_WAIT.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl_->Routes(*server);
    // Cleared so that the message below cannot quote an error from an earlier call.
    errno = 0;
    const int bound =
        port == 0 ? server->bind_to_any_port(LOOPBACK) : (server->bind_to_port(LOOPBACK, port) ? port : -1);
    if (bound <= 0)
        throw DevServicesError("dev services: cannot listen on " + std::string(LOOPBACK) + ":" +
                               std::to_string(port) +
                               (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : ""));
    {
        // Set before the thread starts, so the first request already finds the right port and no
        // leftover `stopping` from an earlier Stop.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
        impl_->port = bound;
    }
    // Taken before the move leaves `server` empty. The pointer stays valid because Stop resets the
    // server only after joining the thread.
    DevHttpServer* running = server.get();
    impl_->server = std::move(server);
    impl_->thread = std::thread([running] { running->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    while (!running->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

// Wakes the waiting requests first, then stops the server and joins its thread. Without the
// wake-up a request hanging without a limit would keep the join from ending. A second call finds
// no thread and returns.
void DevServices::Stop() {
    std::lock_guard lifecycle(impl_->lifecycle);
    if (!impl_->thread.joinable()) return;
    {
        // Released before the join, since requests still running need this mutex to finish.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopChanged.notify_all();
    impl_->server->stop();
    impl_->thread.join();
    impl_->server.reset();
    // The port goes to 0 last, so running() stays true until the server is gone.
    std::lock_guard lock(impl_->mutex);
    impl_->port = 0;
}

bool DevServices::running() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->port != 0;
}

int DevServices::port() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->port;
}

std::string DevServices::BaseUrl() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->BaseUrlLocked();
}

void DevServices::SetLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard lock(impl_->mutex);
    impl_->logger = std::move(logger);
}

void DevServices::SetConfig(const JObjectPtr& config) {
    if (config == nullptr) throw DevServicesError("dev services: the configuration must be a JSON object");
    const std::string text = config->ToString();
    std::lock_guard lock(impl_->mutex);
    // Stored first: if that throws, the configuration in memory stays as it was.
    impl_->store.SetSettings({{"config", text}});
    impl_->config = JObject::Parse(text); // a copy: the caller's object may change later
}

JObjectPtr DevServices::Config() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy made through JSON text, so the caller can change it without the lock and
    // without touching the live settings.
    return JObject::Parse(impl_->config->ToString());
}

void DevServices::SetHeartbeat(int seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->store.SetSettings({{"hbTime", std::to_string(seconds)}});
    impl_->heartbeat = seconds;
}

int DevServices::Heartbeat() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->heartbeat;
}

void DevServices::SetCatalogue(const JArrayPtr& products) {
    if (products == nullptr) throw DevServicesError("dev services: the catalogue must be a JSON array");
    // Throws before anything is stored or replaced.
    devcatalogue::Validate(*products);
    const std::string text = products->ToString();
    std::lock_guard lock(impl_->mutex);
    impl_->store.SetSettings({{"catalogue", text}});
    impl_->catalogue = JArray::Parse(text);
}

JArrayPtr DevServices::Catalogue() const {
    std::lock_guard lock(impl_->mutex);
    return JArray::Parse(impl_->catalogue->ToString());
}

JArrayPtr DevServices::DefaultCatalogue() {
    return devcatalogue::Default();
}

void DevServices::SetRedPoint(bool unread) {
    std::lock_guard lock(impl_->mutex);
    impl_->store.SetSettings({{"redPoint", unread ? "true" : "false"}});
    impl_->redPoint = unread;
}

bool DevServices::RedPoint() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->redPoint;
}

// Only the settings go back to their defaults; fault rules and counts stay.
void DevServices::ResetSettings() {
    std::lock_guard lock(impl_->mutex);
    impl_->store.ClearSettings();
    impl_->LoadSettings();
}

void DevServices::AddFault(const DevFault& fault) {
    // TakeFault applies a rule before lowering its count, so a rule with 0 would still be used
    // once.
    if (fault.times < 1) throw DevServicesError("fault: \"times\" must be 1 or more");
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back(fault);
}

void DevServices::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

// A snapshot, in which `times` is the number of uses left.
std::vector<DevFault> DevServices::Faults() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->faults;
}

int DevServices::RequestCount(std::string_view route) const {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->counts.find(route);
    return it == impl_->counts.end() ? 0 : it->second;
}

std::map<std::string, int> DevServices::RequestCounts() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->counts.begin(), impl_->counts.end()};
}

// Waits for a total, not for new requests: with 2 already counted, asking for 2 returns at once,
// so to await the next one ask for 3. Counts survive Stop and Start of the same object. Returns
// false on a timeout.
bool DevServices::WaitForRequests(std::string_view route, int count,
                                  std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->countChanged.wait_for(lock, timeout, [&] {
        const auto it = impl_->counts.find(route);
        return (it == impl_->counts.end() ? 0 : it->second) >= count;
    });
}

JArrayPtr DevServices::Requests(std::string_view route, bool allRuns) const {
    std::vector<DevStore::Request> rows;
    {
        // Only the read needs the lock; the JSON is built from the copied rows afterwards.
        std::lock_guard lock(impl_->mutex);
        rows = impl_->store.Requests(route, allRuns ? std::nullopt : std::optional(impl_->store.run()));
    }
    auto list = std::make_shared<JArray>();
    for (const DevStore::Request& r : rows) {
        auto item = std::make_shared<JObject>();
        item->Add("seq", r.seq);
        item->Add("run", r.run);
        item->Add("time", r.time);
        item->Add("method", r.method);
        item->Add("path", r.path);
        item->Add("action", r.action);
        // Recorded params may be any text a client sent. If "abc" came in, "params" is null and
        // "rawParams" holds "abc".
        const JObjectPtr params = JObject::OptParse(r.params, nullptr);
        item->Add("params", params);
        if (params == nullptr) item->Add("rawParams", r.params);
        item->Add("status", r.status);
        item->Add("error", r.error);
        item->Add("handled", r.handled);
        item->Add("fault", r.fault ? JObject::OptParse(*r.fault, nullptr) : nullptr);
        list->Add(item);
    }
    return list;
}

// Flattens the handled reports into one list: a report with seq 7 and two logs gives two records,
// each with "report" set to 7.
JArrayPtr DevServices::VisitRecords() const {
    auto records = std::make_shared<JArray>();
    const JArrayPtr reports = Requests("Client.Report");
    for (const JTokenPtr& request : *reports) {
        // A report that a fault rule answered is skipped, so if the client sends it again its
        // records are listed once.
        if (!(*request)["handled"]->OptBool(false)) continue;
        const std::int64_t seq = (*request)["seq"]->OptLong(0);
        const JArrayPtr logs = request->Get("params.logs")->OptArray();
        for (const JTokenPtr& log : *logs) {
            const JObjectPtr record = log->GetObject();
            if (record == nullptr) continue;
            // Changes only the tree that Requests has just parsed, not the stored request.
            record->Add("report", seq);
            records->Add(record);
        }
    }
    return records;
}

std::vector<DevOrder> DevServices::Orders() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->store.Orders();
}

std::optional<DevOrder> DevServices::FindOrder(std::string_view orderId) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->store.FindOrder(orderId);
}

// Stamps the order with the current time and logs it only when the store reports success;
// otherwise returns false.
bool DevServices::MarkPaid(std::string_view orderId) {
    std::lock_guard lock(impl_->mutex);
    const bool paid = impl_->store.MarkPaid(orderId, NowSeconds());
    if (paid) impl_->Say("order " + std::string(orderId) + " paid");
    return paid;
}

JArrayPtr DevServices::FeedbackMessages() const {
    std::vector<DevStore::Feedback> messages;
    {
        std::lock_guard lock(impl_->mutex);
        messages = impl_->store.FeedbackMessages();
    }
    auto list = std::make_shared<JArray>();
    for (const DevStore::Feedback& m : messages) {
        auto item = std::make_shared<JObject>();
        item->Add("time", m.time);
        item->Add("appId", m.appId);
        item->Add("udid", m.udid);
        item->Add("uid", m.uid);
        item->Add("message", m.message);
        list->Add(item);
    }
    return list;
}

// Takes the same path as the /dev/ routes but needs no running server.
DevControlReply DevServices::Control(std::string_view method, std::string_view target,
                                     std::string_view body) {
    return HandleDevControl(*this, method, target, body);
}

} // namespace bc
