#include "shell/startup/ModAd.h"

#include "engine/core/Log.h"

#include <string>

namespace bc {

Routine ModAd::OnInit() {
    co_await NextFrame();
}

void ModAd::ShowBanner() {
    Log::Info("[ModAd] banner requested (no advert client; nothing shown)");
}

void ModAd::ShowInterstitial(std::string_view placement) {
    Log::Info("[ModAd] interstitial requested: " + std::string(placement) +
              " (no advert client; nothing shown)");
}

void ModAd::ShowRewardedVideo(std::string_view placement, std::function<void(bool watched)> done) {
    Log::Info("[ModAd] rewarded video requested: " + std::string(placement) +
              " (no advert client; not watched)");
    if (done) done(false);
}

} // namespace bc
