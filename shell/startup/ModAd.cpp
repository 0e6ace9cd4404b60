/*
 * Carries a single advert request from asking the client to its finish report. ShowInter and
 * ShowVideo open a numbered request through Begin, the client's callbacks bring that number back,
 * and a report whose number is no longer current is ignored. Both the finish reports and the
 * per-frame watchdog close a request through End, which undoes the sound and time changes made at
 * the start. A video's outcome callback runs after that, when no request is open any more.
 */
#include "shell/startup/ModAd.h"

#include "client/AdsModule.h"
#include "client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/json/Json.h"
#include "shell/startup/AdvertAudio.h"
#include "state/PersistentKeys.h"

#include <utility>

namespace bc {
namespace {

const char* KindName(bool video) {
    return video ? "video" : "interstitial";
}

} // namespace

// The frame hook captures a raw this, so it has to be removed before the object goes.
ModAd::~ModAd() {
    StopWatching();
}

Routine ModAd::OnInit() {
    co_await NextFrame();
}

bool ModAd::IsRemovedAd() {
    return PlayerPrefsAES::GetBool(PersistentKeys::IS_REMOVED_AD, false);
}

void ModAd::SetIsRemovedAd(bool removed) {
    (void)PlayerPrefsAES::SetBool(PersistentKeys::IS_REMOVED_AD, removed);
}

AdsModule* ModAd::Ads() {
    return Client::Ins != nullptr ? Client::Ins->Ads : nullptr;
}

// Gives null when nothing is open or the number is an old one: if request 4 timed out and 5 has
// begun, a late report for 4 finds nothing and cannot end 5.
ModAd::Request* ModAd::Current(std::uint64_t serial) {
    return request_ && request_->serial == serial ? &*request_ : nullptr;
}

// Assigning request_ replaces an earlier request without running End, so callers check for one
// first.
std::uint64_t ModAd::Begin(Kind kind, std::string_view placement, std::function<void(bool)> onOver) {
    Request request;
    request.kind = kind;
    request.serial = ++serial_;
    request.placement = std::string(placement);
    // Unscaled time keeps running while an interstitial holds timeScale at 0; on scaled time the
    // finish timeout would never be reached.
    request.askedAt = Time::unscaledTime;
    request.onOver = std::move(onOver);
    request_ = std::move(request);
    WatchFrames();
    return serial_;
}

void ModAd::ShowInter(std::string_view placement) {
    // 1. Not while another advert shows or is on its way, nor once adverts are removed.
    if (isShowInter || isShowVideo || busy() || IsRemovedAd()) return;
    Log::Info("[ModAd] interstitial requested: " + std::string(placement));
    AdsModule* ads = Ads();
    if (ads == nullptr) {
        Log::Info("[ModAd] no advert client: nothing shown");
        return;
    }
    // 2. Ask the client, with a start and a finish report.
    const std::uint64_t serial = Begin(Kind::Inter, placement, {});
    // The request is already open at this point, so even a report made from inside this call finds
    // its serial current.
    ads->ShowInter(
        std::string(placement), [this, serial](const JObjectPtr&) { OnInterStart(serial); },
        [this, serial](const JObjectPtr&) { OnInterFinish(serial); });
}

// 3. The interstitial shows: the game stops and the music goes silent.
void ModAd::OnInterStart(std::uint64_t serial) {
    Request* request = Current(serial);
    // A repeated start report must not get past here: it would save the silenced volume 0 and time
    // scale 0 as the values to restore.
    if (request == nullptr || request->startedAt) return;
    isShowInter = true;
    request->startedAt = Time::unscaledTime;
    request->timeScaleBefore = Time::timeScale;
    // Without a sound layer 1.0 is noted, and End applies it if a layer has been attached by then.
    request->musicBefore = audio != nullptr ? audio->MusicVolume() : 1.0f;
    if (audio != nullptr) audio->SetMusicVolumeUnsaved(0.0f);
    Time::timeScale = 0.0f;
}

// 4. It closed: music and time as they were.
void ModAd::OnInterFinish(std::uint64_t serial) {
    if (Current(serial) == nullptr) return;
    (void)End();
    Log::Info("ShowInter........");
}

void ModAd::ShowVideo(std::string_view placement, std::function<void(bool watched)> onOver) {
    // 1. Not while another advert shows or is on its way; removed adverts do not stop videos.
    if (isShowInter || isShowVideo || busy()) {
        // A request turned away here never calls onOver, whereas a missing client calls it with
        // false before ShowVideo returns.
        Log::Info(VIDEO_BUSY_MESSAGE);
        return;
    }
    Log::Info("[ModAd] rewarded video requested: " + std::string(placement));
    AdsModule* ads = Ads();
    if (ads == nullptr) {
        Log::Info("[ModAd] no advert client: not watched");
        if (onOver) onOver(false);
        return;
    }
    // 2. Ask the client, with a start and a finish report.
    const std::uint64_t serial = Begin(Kind::Video, placement, std::move(onOver));
    ads->ShowVideo(
        std::string(placement), [this, serial](const JObjectPtr&) { OnVideoStart(serial); },
        [this, serial](const JObjectPtr& content) {
            // Only a boolean true counts as watched; missing content, a missing Status or a value
            // of another type gives false.
            const JTokenPtr status = content != nullptr ? (*content)["Status"] : nullptr;
            OnVideoFinish(serial, status != nullptr && status->IsBool() && status->OptBool(false));
        });
}

// 3. The video plays: music muted, its setting untouched.
void ModAd::OnVideoStart(std::uint64_t serial) {
    Request* request = Current(serial);
    if (request == nullptr || request->startedAt) return;
    isShowVideo = true;
    request->startedAt = Time::unscaledTime;
    if (audio != nullptr) audio->MuteMusic(true);
}

// 4. It closed: music back, and the reward decision.
void ModAd::OnVideoFinish(std::uint64_t serial, bool watched) {
    if (Current(serial) == nullptr) return;
    // The callback now lives in the local record, so it stays valid even if it starts another
    // advert and refills request_.
    const Request ended = End();
    if (ended.onOver) ended.onOver(watched);
}

// Needs an open request, since request_ is dereferenced untested. Sound and time are restored only
// if a start was reported; otherwise nothing was changed and the noted values mean nothing.
ModAd::Request ModAd::End() {
    Request ended = std::move(*request_);
    request_.reset();
    StopWatching();
    if (ended.startedAt) {
        if (ended.kind == Kind::Inter) {
            if (audio != nullptr) audio->SetMusicVolumeUnsaved(ended.musicBefore);
            Time::timeScale = ended.timeScaleBefore;
        } else if (audio != nullptr) {
            audio->MuteMusic(false);
        }
    }
    isShowInter = false;
    isShowVideo = false;
    return ended;
}

void ModAd::ShowBanner() {
    if (IsRemovedAd()) return;
    if (AdsModule* ads = Ads()) ads->ShowBanner("");
}

void ModAd::CheckWatchdog(double now) {
    if (!request_) return;
    const bool video = request_->kind == Kind::Video;
    std::string reason;
    // The two limits never run together. With 10 s and 120 s, a request asked at 50 is given up at
    // 60 if no start comes; if it starts at 55, it has until 175 to finish.
    if (!request_->startedAt && now - request_->askedAt >= START_TIMEOUT_SECONDS)
        reason = "no start report 10 s after the request";
    else if (request_->startedAt && now - *request_->startedAt >= FINISH_TIMEOUT_SECONDS)
        reason = "no finish report 120 s after the start";
    if (reason.empty()) return;
    const Request ended = End();
    Log::Warning(std::string("[ModAd] the ") + KindName(video) + " \"" + ended.placement + "\" gave " +
                 reason + ": given up, the game goes on" + (video ? " (not watched)" : ""));
    if (ended.onOver) ended.onOver(false);
}

void ModAd::WatchFrames() {
    World* world = World::CurrentOrNull();
    // Keeps one hook per world: a hook already set in this world is reused, while a new world gets
    // its own.
    if (world == nullptr || (watchHook_ >= 0 && watchWorld_ == world)) return;
    watchWorld_ = world;
    watchHook_ = world->AddPhaseHook(FramePhase::Input, [this] { CheckWatchdog(Time::unscaledTime); });
}

void ModAd::StopWatching() {
    // The noted world may be gone by now, so its pointer is compared with the current world before
    // it is dereferenced.
    if (watchHook_ >= 0 && watchWorld_ != nullptr && World::CurrentOrNull() == watchWorld_)
        watchWorld_->RemovePhaseHook(watchHook_);
    watchHook_ = -1;
    watchWorld_ = nullptr;
}

} // namespace bc
