/*
 * Starts web requests at once and reports on them later, from a poll that runs each frame. The GET
 * and POST variants all end in Queue, which sends the request, stamps its start time and appends
 * it; Update then walks the list, removes what has finished or expired and runs the callbacks.
 * Callbacks go through a guard that logs their exceptions. The list belongs to one manager
 * component, which ins creates on demand.
 */
#include "framework/http/HttpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <exception>

namespace bc {
namespace {

// A throwing callback must not stop the pass (the requests after it would
// miss their frame) nor undo a completion that already happened.
template <class F> void GuardCallback(const HttpRequest& request, const char* which, F&& call) {
    // The url is read from request.www in the handlers, so a request must keep its transfer object
    // until its callbacks have returned.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("[HttpManager] ") + which + " callback of " + request.www->url() +
                   " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("[HttpManager] ") + which + " callback of " + request.www->url() + " failed");
    }
}

} // namespace

void HttpRequest::CallOnDone(const std::optional<std::string>& error) const {
    if (onDone) GuardCallback(*this, "completion", [&] { onDone(error, www); });
}

void HttpRequest::CallOnProgress() const {
    if (onProgress) GuardCallback(*this, "progress", [&] { onProgress(www->downloadProgress()); });
}

float HttpManager::Now() {
    return static_cast<float>(Time::realtimeSinceStartup);
}

HttpManager* HttpManager::ins() {
    if (ins_ != nullptr) return ins_;
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
        Log::Error("[HttpManager] no world to live in: web requests cannot be queued");
        return nullptr;
    }
    GameObject* object = world->CreateObject("HttpManager(Auto)");
    // Outstanding requests live in this component, so it has to outlast a scene change for their
    // callbacks to run.
    world->DontDestroyOnLoad(object);
    auto* manager = object->AddComponent<HttpManager>(); // wakes at once and becomes ins_
    return ins_ != nullptr ? ins_ : manager;
}

void HttpManager::Awake() {
    ins_ = this;
}

void HttpManager::OnDestroy() {
    // Outstanding requests are dropped without a word to their callers.
    _reqests.clear();
    // Only the registered manager clears the pointer; destroying an older one leaves its successor
    // in place.
    if (ins_ == this) ins_ = nullptr;
}

std::shared_ptr<WebRequest> HttpManager::Post(const std::string& url, const WWWForm& form,
                                              OnHttpResponse onResponse, OnProgress onProgress,
                                              float timeOut) {
    return Queue(WebRequest::Post(url, form), std::move(onResponse), std::move(onProgress), timeOut);
}

std::shared_ptr<WebRequest> HttpManager::SimplePost(const std::string& url, const WWWForm& form,
                                                    OnHttpResponse onResponse, OnProgress onProgress) {
    return Post(url, form, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

std::shared_ptr<WebRequest> HttpManager::Get(const std::string& url, OnHttpResponse onResponse,
                                             OnProgress onProgress, float timeOut) {
    return Queue(WebRequest::Get(url), std::move(onResponse), std::move(onProgress), timeOut);
}

std::shared_ptr<WebRequest> HttpManager::SimpleGet(const std::string& url, OnHttpResponse onResponse,
                                                   OnProgress onProgress) {
    return Get(url, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

std::shared_ptr<WebRequest> HttpManager::Queue(std::shared_ptr<WebRequest> www, OnHttpResponse onResponse,
                                               OnProgress onProgress, float timeOut) {
    auto request = std::make_shared<HttpRequest>();
    request->www = std::move(www);
    request->onDone = std::move(onResponse);
    request->onProgress = std::move(onProgress);
    (void)request->www->SendWebRequest(); // runs from now on; the queue polls it
    // Taken from the same clock that Update compares with, so the difference there is the
    // request's age.
    request->AddTime = Now();
    request->TimeOut = timeOut;
    // Even a request that fails immediately is reported by Update and not from here, so the caller
    // holds the returned request before its callback runs.
    _reqests.push_back(request);
    return request->www;
}

void HttpManager::Update() {
    const float now = Now();
    std::size_t i = 0;
    while (i < _reqests.size()) {
        // Held here: callbacks may queue new requests (appended, so they are
        // looked at in this same pass) and the entry may leave the list.
        const std::shared_ptr<HttpRequest> request = _reqests[i];
        // Checked before the limit, so a transfer that finishes in the very frame its limit passes
        // still counts as finished.
        if (request->www->isDone()) {
            // Removed before the callback runs, while i is still its position. The next entry
            // slides into i, so i stays: with A, B, C and B done at 1, C is now at 1.
            _reqests.erase(_reqests.begin() + static_cast<std::ptrdiff_t>(i));
            const std::string& error = request->www->error();
            request->CallOnDone(error.empty() ? std::nullopt : std::optional<std::string>(error));
        } else if (request->TimeOut > 0.0f && now - request->AddTime >= request->TimeOut) {
            // With a limit of 20, an age of exactly 20 seconds has expired. The request is still
            // listed while this callback runs.
            request->CallOnDone(std::string(TIMEOUT_ERROR));
            // Erases by pointer and not by position, which also works if the callback emptied the
            // list.
            std::erase(_reqests, request);
        } else {
            ++i;
        }
        // Runs after completion too, so a finished or expired request gets one last progress call,
        // after its completion callback.
        request->CallOnProgress();
    }
}

void RegisterHttpTypes() {
    TypeRegistry::Instance().Register<HttpManager>("HttpManager");
}

} // namespace bc
