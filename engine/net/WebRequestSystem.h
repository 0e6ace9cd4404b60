#pragma once
// The world's running web requests on one libcurl multi handle.
//
// Input step: libcurl moves every transfer along without blocking, finished
// requests are completed, and progress is published. The Update hooks that
// follow (the HTTP queue, routines awaiting a request) see the new state.
//
// End of frame: headless frames are a fixed step of virtual time that would
// otherwise pass in microseconds, so a 20-second time-out against a real
// server would last a fraction of a second. While any request is in flight
// the system therefore waits on the transfers' sockets (curl_multi_poll,
// moving the transfers on as data arrives) until the wall clock has caught up
// with the virtual clock since the last frame that had nothing in flight.
// Time already spent elsewhere counts, so a window's frame loop, whose steps
// are measured real time, hardly ever waits; with nothing in flight frames
// run as fast as ever. The wait stops early once every transfer has finished.

#include "engine/core/World.h"

#include <chrono>
#include <memory>
#include <vector>

namespace bc {

class WebRequest;

class WebRequestSystem : public WorldService {
public:
    explicit WebRequestSystem(World& world);
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;
    // Requests still running end as aborted.
    ~WebRequestSystem() override;

    // Sent requests that are not done yet (forgotten ones included).
    [[nodiscard]] std::size_t inFlightCount() const { return inFlight_.size(); }

private:
    friend class WebRequest;

    void Start(const std::shared_ptr<WebRequest>& request);
    // Takes a running request off the multi handle without completing it.
    void Detach(WebRequest& request);
    void Poll();
    void KeepPaceWithWallClock();

    World& world_;
    void* multi_ = nullptr;                             // CURLM*
    std::vector<std::shared_ptr<WebRequest>> inFlight_; // in the order sent
    int pollHook_ = 0;
    int paceHook_ = 0;
    // Where the virtual and the wall clock last agreed.
    std::chrono::steady_clock::time_point paceRealStart_;
    double paceVirtualStart_ = 0.0;
};

} // namespace bc
