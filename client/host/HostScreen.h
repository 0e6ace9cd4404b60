#pragma once
// The desktop host's own screen ("Prefabs/Host/HostScreen"): a canvas over
// every scene that shows what the host shows, as HostAdverts holds it: the
// "Advertisement" panel of a video or interstitial with its countdown, Close
// and (once the countdown has run out) Finish; the banner strip at the
// bottom; the frames of native and float adverts at their rectangles; the
// share panel with the message and the link. Its buttons act on the installed
// desktop host.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class GameObject;
class HostAdverts;
class Text;

class HostScreen : public Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Host/HostScreen";

    static void Describe(TypeInfo<HostScreen>& t);

    GameObject* advertPanel = nullptr;
    Text* advertTitle = nullptr;
    Text* advertPlacement = nullptr;
    Text* advertCountdown = nullptr;
    GameObject* finishButton = nullptr;
    GameObject* banner = nullptr;
    Text* bannerText = nullptr;
    GameObject* nativeFrame = nullptr;
    GameObject* floatFrame = nullptr;
    GameObject* sharePanel = nullptr;
    Text* shareMessage = nullptr;
    Text* shareLink = nullptr;

    // Shows the adverts' state at the given unscaled time.
    void Show(const HostAdverts& adverts, double now);

    void OnAdvertClose();
    void OnAdvertFinish();
    void OnShareClose();
};

} // namespace bc
