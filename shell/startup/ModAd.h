#pragma once
// The game's advertising module, reached as GameCtrl::ModAd(). It adds the
// game's rules to the client's adverts (AdsModule):
//
//   ads->ShowVideo("stop_time_btn", [](bool watched) { if (watched) Freeze(); });
//   ads->ShowInter("game_end_inter");
//   ads->ShowBanner();
//
// One advert at a time: a request is refused while another is asked for and
// not yet started, or is showing (isShowInter, isShowVideo: from the host's
// start report to its finish report). A refused video logs
// "[ModAd] video refused: busy" and its onOver is not called.
//
// An interstitial stops the game while it shows: the time scale goes to 0 and
// the music to volume 0; both come back to what they were when it started (a
// paused game stays paused; the player's music setting is never written). A
// video mutes the music; onOver gets the finish report's "Status" (false when
// it is missing or not a boolean).
//
// The remove-adverts purchase (IsRemovedAd, kept encrypted under
// "IsRemovedAd") stops interstitials and the banner; rewarded videos still play.
//
// A host that never reports cannot freeze the game: with no start report 10 s
// after the request, or no finish report 120 s after the start (unscaled
// time), the module gives up with one log line, restores the time scale and
// the music, clears its flags and counts a video as not watched; a report
// that comes after that is ignored.
//
// Without the client's advert module (the client is not made yet) nothing is
// shown: a video reports not watched at once.

#include "shell/hub/KeelModule.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class AdsModule;
class AdvertAudio;
class World;

class ModAd : public KeelModule {
public:
    static constexpr double START_TIMEOUT_SECONDS = 10.0;
    static constexpr double FINISH_TIMEOUT_SECONDS = 120.0;
    static constexpr const char* VIDEO_BUSY_MESSAGE = "[ModAd] video refused: busy";

    // The sound layer's part, while it lives.
    static inline AdvertAudio* audio = nullptr;

    ModAd() = default;
    ~ModAd() override;

    [[nodiscard]] Routine OnInit() override;

    void ShowInter(std::string_view placement);
    void ShowVideo(std::string_view placement, std::function<void(bool watched)> onOver);
    void ShowBanner();

    [[nodiscard]] static bool IsRemovedAd();
    static void SetIsRemovedAd(bool removed);

    bool isShowInter = false;
    bool isShowVideo = false;

    // Whether a request waits for its start report or shows.
    [[nodiscard]] bool busy() const { return request_.has_value(); }
    // The watchdog's step at the given unscaled time (every frame while busy).
    void CheckWatchdog(double now);

private:
    enum class Kind { Inter, Video };
    struct Request {
        Kind kind = Kind::Inter;
        std::uint64_t serial = 0;
        std::string placement;
        double askedAt = 0.0;
        std::optional<double> startedAt;
        float timeScaleBefore = 1.0f;
        float musicBefore = 1.0f;
        std::function<void(bool)> onOver;
    };

    [[nodiscard]] static AdsModule* Ads();
    // The request the report belongs to; null for a report that came too late.
    [[nodiscard]] Request* Current(std::uint64_t serial);
    std::uint64_t Begin(Kind kind, std::string_view placement, std::function<void(bool)> onOver);
    void OnInterStart(std::uint64_t serial);
    void OnInterFinish(std::uint64_t serial);
    void OnVideoStart(std::uint64_t serial);
    void OnVideoFinish(std::uint64_t serial, bool watched);
    // Puts back what the advert's start changed, clears the flags and the request.
    Request End();
    void WatchFrames();
    void StopWatching();

    std::optional<Request> request_;
    std::uint64_t serial_ = 0;
    World* watchWorld_ = nullptr;
    int watchHook_ = -1;
};

} // namespace bc
