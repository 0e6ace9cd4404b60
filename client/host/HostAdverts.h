#pragma once
// The desktop host's adverts: what a store's advertising network does on a
// phone, done visibly on the desktop.
//
// A rewarded video ("showVideoAds") or an interstitial ("showInterAds") is
// one showing at a time. Its start report goes out on the frame after the
// request; from then on it counts down on unscaled time (5 s for a video, 3 s
// for an interstitial). It ends in one of two ways:
//   Close   the player gave up: a video finishes with {"Status":false}
//   Finish  offered once the countdown has run out: {"Status":true}
// (an interstitial's finish report is {} either way). In a window the player
// presses them on the host's panel (HostScreen). Headless, or when the driver
// scripted the next outcome, the host presses for the player one second after
// the start: by default a video is watched and an interstitial closed;
// scripted, a video may also be closed, never end, or be unavailable (the
// next "isVideoAdsReady" answers false and the video finishes at once, with
// no start, as not watched), and an interstitial may never end.
//
// A request while another advert shows is answered at once as not available
// (finish only). The banner, the native and float frames and the share panel
// are plain state the panel shows.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class HostAdverts {
public:
    static constexpr double VIDEO_SECONDS = 5.0;
    static constexpr double INTER_SECONDS = 3.0;
    static constexpr double AUTO_PRESS_SECONDS = 1.0;

    enum class Kind { Video, Inter };
    // What the host does with the next advert of a kind, when scripted.
    enum class Outcome { Watched, Closed, Never, Unavailable };

    struct Showing {
        Kind kind = Kind::Video;
        std::string placement;
        std::int32_t finishId = -1;
        double shownAt = 0.0;  // unscaled time of the start report
        double duration = 0.0; // the countdown's length
        // Pressed by the host this long after the start; none: by the player.
        std::optional<double> autoPressAfter;
        Outcome autoOutcome = Outcome::Watched;

        // Seconds left on the countdown at the given unscaled time.
        [[nodiscard]] double Remaining(double now) const;
        [[nodiscard]] bool CanFinish(double now) const { return Remaining(now) <= 0.0; }
    };

    // Fractions of the screen; (left, top) is the top-left corner.
    struct FrameRect {
        double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    };
    struct Frame {
        std::string placement;
        FrameRect rect;
    };
    struct Share {
        std::string message;
        std::string link;
    };

    // Sends an answer to a callback id on a later frame.
    using Send = std::function<void(std::int32_t id, std::string content)>;
    explicit HostAdverts(Send send) : send_(std::move(send)) {}

    // Headless runs press for the player; a window leaves it to the player.
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    // The driver's `host video ...` / `host inter shown|never`: the next
    // advert of the kind ends this way.
    void Script(Kind kind, Outcome outcome);

    [[nodiscard]] bool IsVideoReady() const;
    void Show(Kind kind, std::string_view placement, std::int32_t startId, std::int32_t finishId);
    // The per-frame step at the given unscaled time: the host's own presses.
    void Tick(double now);
    // The panel's buttons. Finish is ignored before the countdown has run out;
    // both are ignored when nothing shows.
    void Close();
    void Finish(double now);

    [[nodiscard]] const std::optional<Showing>& showing() const { return showing_; }
    // Counts the changes of what there is to show (not the countdown's ticking),
    // so a screen shows it again only when it changed.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // ---- Banner, native and float frames, share ----
    void ShowBanner(std::string_view placement) {
        banner_ = std::string(placement);
        ++revision_;
    }
    void HideBanner() {
        banner_.reset();
        ++revision_;
    }
    [[nodiscard]] const std::optional<std::string>& banner() const { return banner_; }
    // The rectangle text "left|top|width|height"; false (nothing shown) when
    // it is not four numbers.
    bool ShowFrame(bool isFloat, std::string_view placement, std::string_view rectText);
    void HideFrame(bool isFloat) {
        (isFloat ? float_ : native_).reset();
        ++revision_;
    }
    [[nodiscard]] const std::optional<Frame>& native() const { return native_; }
    [[nodiscard]] const std::optional<Frame>& floating() const { return float_; }
    void ShowShare(std::string message, std::string link) {
        share_ = Share{std::move(message), std::move(link)};
        ++revision_;
    }
    void CloseShare() {
        share_.reset();
        ++revision_;
    }
    [[nodiscard]] const std::optional<Share>& share() const { return share_; }

    // Parses "left|top|width|height" (fractions); none unless four finite numbers.
    [[nodiscard]] static std::optional<FrameRect> ParseRect(std::string_view text);

private:
    std::optional<Outcome> TakeScripted(Kind kind);
    void End(bool watched);

    Send send_;
    bool interactive_ = false;
    std::deque<Outcome> scriptedVideo_;
    std::deque<Outcome> scriptedInter_;
    std::optional<Showing> showing_;
    std::optional<std::string> banner_;
    std::optional<Frame> native_;
    std::optional<Frame> float_;
    std::optional<Share> share_;
    std::uint64_t revision_ = 0;
};

} // namespace bc
