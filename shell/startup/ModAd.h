#pragma once
// The game's advertising module. Menus, the shop and level results reach it
// through GameCtrl::ModAd(); the adverts themselves come with the publisher
// client. Its initialisation needs nothing and ends one frame later.

#include "shell/hub/KeelModule.h"

#include <functional>
#include <string_view>

namespace bc {

class ModAd : public KeelModule {
public:
    [[nodiscard]] Routine OnInit() override;

    // Requests of the game. Until the publisher client is wired in, each is
    // logged ("[ModAd]") and grants nothing: an interstitial is not shown, a
    // rewarded video reports that it was not watched.
    void ShowBanner();
    void ShowInterstitial(std::string_view placement);
    void ShowRewardedVideo(std::string_view placement, std::function<void(bool watched)> done);
};

} // namespace bc
