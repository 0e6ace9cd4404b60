/*
 * Runs one advert at a time and reports its start and finish through `send_`. Show either refuses
 * a request or stores it in `showing_`; Tick starts its clock and makes the host's own press.
 * Tick, Close and Finish all end it through End, which clears the state and sends the finish
 * report.
 */
#include "client/host/HostAdverts.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[DesktopHost] ";
constexpr const char* WATCHED = R"({"Status":true})";
constexpr const char* NOT_WATCHED = R"({"Status":false})";

const char* KindName(HostAdverts::Kind kind) {
    return kind == HostAdverts::Kind::Video ? "video" : "interstitial";
}

} // namespace

double HostAdverts::Showing::Remaining(double now) const {
    // A negative start time means the clock has not started, so the full length remains. Started
    // at 10 with a length of 5, there are 3 seconds left at 12 and 0 at 16.
    if (shownAt < 0.0) return duration;
    const double left = duration - (now - shownAt);
    return left > 0.0 ? left : 0.0;
}

void HostAdverts::Script(Kind kind, Outcome outcome) {
    (kind == Kind::Video ? scriptedVideo_ : scriptedInter_).push_back(outcome);
}

bool HostAdverts::IsVideoReady() const {
    // Only looks at the scripted outcome; Show is what uses it up.
    return showing_ == std::nullopt &&
           (scriptedVideo_.empty() || scriptedVideo_.front() != Outcome::Unavailable);
}

std::optional<HostAdverts::Outcome> HostAdverts::TakeScripted(Kind kind) {
    std::deque<Outcome>& list = kind == Kind::Video ? scriptedVideo_ : scriptedInter_;
    if (list.empty()) return std::nullopt;
    const Outcome next = list.front();
    list.pop_front();
    return next;
}

void HostAdverts::Show(Kind kind, std::string_view placement, std::int32_t startId, std::int32_t finishId) {
    const char* notShown = kind == Kind::Video ? NOT_WATCHED : "{}";
    // Checked before TakeScripted, so a refused request leaves the scripted outcome for the next
    // advert.
    if (showing_) {
        Log::Warning(std::string(LOG_PREFIX) + KindName(kind) + " \"" + std::string(placement) +
                     "\" asked for while an advert shows: answered as not available");
        send_(finishId, notShown);
        return;
    }
    const std::optional<Outcome> scripted = TakeScripted(kind);
    if (scripted == Outcome::Unavailable) {
        Log::Info(std::string(LOG_PREFIX) + KindName(kind) + " \"" + std::string(placement) +
                  "\": none available");
        send_(finishId, notShown);
        return;
    }
    send_(startId, "{}");
    Showing showing;
    showing.kind = kind;
    showing.placement = std::string(placement);
    showing.finishId = finishId;
    showing.shownAt = -1.0; // the next step, when the start report arrives
    showing.duration = kind == Kind::Video ? VIDEO_SECONDS : INTER_SECONDS;
    // A scripted outcome is pressed by the host even in a window.
    if (scripted || !interactive_) {
        showing.autoOutcome = scripted.value_or(kind == Kind::Video ? Outcome::Watched : Outcome::Closed);
        // With Never no press is planned, so the advert stays until Close or Finish is called.
        if (showing.autoOutcome != Outcome::Never) showing.autoPressAfter = AUTO_PRESS_SECONDS;
    }
    Log::Info(std::string(LOG_PREFIX) + "showing the " + KindName(kind) + " \"" + showing.placement + "\"");
    showing_ = std::move(showing);
    ++revision_;
}

void HostAdverts::Tick(double now) {
    if (!showing_) return;
    if (showing_->shownAt < 0.0) showing_->shownAt = now;
    // Goes straight to End and skips the countdown check in Finish: a video first ticked at 20 is
    // reported as watched from 21 on, with 4 seconds still left.
    if (showing_->autoPressAfter && now - showing_->shownAt >= *showing_->autoPressAfter)
        End(showing_->autoOutcome == Outcome::Watched);
}

void HostAdverts::Close() {
    if (showing_) End(false);
}

void HostAdverts::Finish(double now) {
    if (showing_ && showing_->shownAt >= 0.0 && showing_->CanFinish(now)) End(true);
}

void HostAdverts::End(bool watched) {
    // Moved out and cleared before sending, so that anyone reacting to the report finds no advert
    // showing.
    const Showing ended = std::move(*showing_);
    showing_.reset();
    ++revision_;
    Log::Info(std::string(LOG_PREFIX) + "the " + KindName(ended.kind) + " \"" + ended.placement + "\" ended" +
              (ended.kind == Kind::Video ? (watched ? ": watched" : ": closed") : ""));
    send_(ended.finishId, ended.kind == Kind::Video ? (watched ? WATCHED : NOT_WATCHED) : "{}");
}

bool HostAdverts::ShowFrame(bool isFloat, std::string_view placement, std::string_view rectText) {
    // Parsed before anything changes: a bad rectangle leaves the earlier frame and the revision as
    // they were.
    const std::optional<FrameRect> rect = ParseRect(rectText);
    if (!rect) {
        Log::Error(std::string(LOG_PREFIX) + (isFloat ? "showFloatAds" : "showNativeAds") + ": '" +
                   std::string(rectText) + "' is not left|top|width|height");
        return false;
    }
    (isFloat ? float_ : native_) = Frame{std::string(placement), *rect};
    ++revision_;
    return true;
}

std::optional<HostAdverts::FrameRect> HostAdverts::ParseRect(std::string_view text) {
    double values[4] = {};
    for (std::size_t index = 0; index < 4; ++index) {
        const std::size_t bar = text.find('|');
        // The first three parts must be followed by a bar and the fourth must not: "1|2|3" fails
        // at the third part, "1|2|3|4|5" at the fourth.
        if ((bar == std::string_view::npos) != (index == 3)) return std::nullopt; // not four parts
        const std::string_view part = text.substr(0, bar);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), values[index]);
        // The end check refuses leftovers such as "0.5x"; the finite check is needed because
        // from_chars also accepts "inf" and "nan".
        if (ec != std::errc() || end != part.data() + part.size() || !std::isfinite(values[index]))
            return std::nullopt;
        if (bar != std::string_view::npos) text.remove_prefix(bar + 1);
    }
    return FrameRect{values[0], values[1], values[2], values[3]};
}

} // namespace bc
