#pragma once
// The framework's queue of outstanding web requests. Callers hand it a GET or
// a form POST with a completion callback, an optional progress callback and a
// time limit; the manager polls every request once per frame in the order
// they were queued and completes each exactly once: with its error text, with
// "TimeOut", or with success (no error).
//
//   HttpManager::ins()->SimplePost(url, WWWForm{{"name", name}},
//       [](const std::optional<std::string>& error, const std::shared_ptr<WebRequest>& www) {
//           if (error) Log::Warning("login failed: " + *error); else Use(www->text());
//       });
//
// Time limits run on the frame clock's real time (Time::realtimeSinceStartup,
// read once per pass), which a time scale of 0 does not stop. Headless runs
// stay deterministic: the clock counts fixed steps, and while a request is in
// flight the web request system keeps those steps from outrunning the wall
// clock, so a server still gets its full limit in real seconds.
// A request past its limit is completed with "TimeOut" and forgotten; its
// transfer is not cancelled and nothing is reported if it finishes later.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// error: none on success, else the request's error text or "TimeOut".
using OnHttpResponse =
    std::function<void(const std::optional<std::string>& error, const std::shared_ptr<WebRequest>& www)>;
// progress: 0 to 1.
using OnProgress = std::function<void(float progress)>;

// One outstanding request.
class HttpRequest {
public:
    std::shared_ptr<WebRequest> www;
    OnHttpResponse onDone;
    OnProgress onProgress;
    float AddTime = 0.0f; // real seconds since start when queued
    float TimeOut = 0.0f; // seconds; 0 or less means none

    void CallOnDone(const std::optional<std::string>& error) const;
    void CallOnProgress() const;
};

class HttpManager : public Component {
public:
    static constexpr float DEFAUT_TIMEOUT = 20.0f;
    static constexpr std::string_view TIMEOUT_ERROR = "TimeOut";

    // The manager; when there is none, a persistent object "HttpManager(Auto)"
    // is made for it on the current world (null without a world).
    [[nodiscard]] static HttpManager* ins();

    // Each starts its request at once and queues it; the request is returned
    // for callers that want to look at it or abort it.
    std::shared_ptr<WebRequest> Post(const std::string& url, const WWWForm& form, OnHttpResponse onResponse,
                                     OnProgress onProgress, float timeOut);
    std::shared_ptr<WebRequest> SimplePost(const std::string& url, const WWWForm& form,
                                           OnHttpResponse onResponse, OnProgress onProgress = {});
    std::shared_ptr<WebRequest> Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress,
                                    float timeOut);
    std::shared_ptr<WebRequest> SimpleGet(const std::string& url, OnHttpResponse onResponse,
                                          OnProgress onProgress = {});

    // The outstanding requests in queue order.
    [[nodiscard]] const std::vector<std::shared_ptr<HttpRequest>>& requests() const { return _reqests; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<HttpManager>&) {}

private:
    std::shared_ptr<WebRequest> Queue(std::shared_ptr<WebRequest> www, OnHttpResponse onResponse,
                                      OnProgress onProgress, float timeOut);
    [[nodiscard]] static float Now();

    static inline HttpManager* ins_ = nullptr;

    std::vector<std::shared_ptr<HttpRequest>> _reqests;
};

// Registers HttpManager with the type registry (idempotent).
void RegisterHttpTypes();

} // namespace bc
