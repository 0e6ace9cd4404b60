/*
 * Drives libcurl transfers from two frame hooks that share one multi handle and the inFlight_
 * list. Start puts a request on both, and it leaves them through Poll, which reads libcurl's
 * completion messages at the input step, or through Detach. The end-of-frame hook may also move
 * transfers on but reads no messages, so a transfer that ends there is completed by the next Poll.
 */
#include "engine/net/WebRequestSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>
#include <mutex>

namespace bc {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
            Log::Error(std::string("[WebRequest] libcurl failed to start: ") + curl_easy_strerror(rc));
    });
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

} // namespace

WebRequestSystem::WebRequestSystem(World& world) : world_(world) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr)
        Log::Error("[WebRequest] libcurl could not make a multi handle: requests will fail");
    pollHook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Poll(); });
    paceHook_ = world_.AddPhaseHook(FramePhase::EndOfFrame, [this] { KeepPaceWithWallClock(); });
    paceRealStart_ = std::chrono::steady_clock::now();
    paceVirtualStart_ = Time::unscaledTime;
}

WebRequestSystem::~WebRequestSystem() {
    // Both hooks capture this, so they must be gone before the object is.
    world_.RemovePhaseHook(pollHook_);
    world_.RemovePhaseHook(paceHook_);
    // Callers may still hold their requests: leave them readable and done.
    while (!inFlight_.empty())
        inFlight_.front()->Abort();
    // Detach works on the multi handle, so it is freed only once the list is empty.
    if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

void WebRequestSystem::Start(const std::shared_ptr<WebRequest>& request) {
    // A missing multi handle is turned into an error code, so both failures end the request at
    // once and it never joins the list.
    const CURLMcode rc = multi_ == nullptr
                             ? CURLM_OUT_OF_MEMORY
                             : curl_multi_add_handle(Multi(multi_), static_cast<CURL*>(request->easy_));
    if (rc != CURLM_OK) {
        request->FinishWithoutResponse(curl_multi_strerror(rc));
        return;
    }
    request->stage_ = WebRequest::Stage::Running;
    request->system_ = this;
    inFlight_.push_back(request);
}

void WebRequestSystem::Detach(WebRequest& request) {
    curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(request.easy_));
    request.system_ = nullptr;
    // The list may hold the last reference, so request must not be used after this erase.
    std::erase_if(inFlight_,
                  [&request](const std::shared_ptr<WebRequest>& r) { return r.get() == &request; });
}

void WebRequestSystem::Poll() {
    if (inFlight_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result; // the message dies with the handle's removal
        // The raw pointer stays valid through Finish because inFlight_ owns the request until the
        // erase at the end of Poll.
        WebRequest* request = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        curl_multi_remove_handle(Multi(multi_), easy);
        if (request != nullptr) request->Finish(static_cast<int>(result));
    }
    for (const auto& request : inFlight_)
        if (!request->isDone()) request->PublishProgress();
    // Finished requests now belong to their callers alone (or to nobody).
    std::erase_if(inFlight_, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
}

void WebRequestSystem::KeepPaceWithWallClock() {
    using Clock = std::chrono::steady_clock;
    if (inFlight_.empty() || multi_ == nullptr) {
        paceRealStart_ = Clock::now();
        paceVirtualStart_ = Time::unscaledTime;
        return;
    }
    const auto virtualElapsed = std::chrono::duration<double>(Time::unscaledTime - paceVirtualStart_);
    // Measured from a fixed start, not from the last frame, so a late wake-up shortens the next
    // wait instead of adding up. With 0.5 s of virtual and 0.2 s of real time gone, up to 300 ms
    // are left to wait.
    const Clock::time_point deadline =
        paceRealStart_ + std::chrono::duration_cast<Clock::duration>(virtualElapsed);
    for (;;) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        if (running == 0) return; // all finished: the next input step completes them
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return;
        const double ms = std::chrono::duration<double, std::milli>(deadline - now).count();
        // Rounded up to at least 1 ms: 0.3 ms cut down to 0 would make the loop spin until the
        // deadline.
        curl_multi_poll(Multi(multi_), nullptr, 0, std::max(1, static_cast<int>(std::ceil(ms))), nullptr);
    }
}

} // namespace bc
