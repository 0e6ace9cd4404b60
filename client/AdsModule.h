#pragma once
// The client's advertising: banner, interstitial, rewarded video, native and
// float adverts of the native host, and the entry points of the publisher's
// house adverts.
//
//   ads->ShowVideo("game_start", onStart, onFinish);   // host callbacks, content or none
//   ads->ShowNative(panelObject, "hall_native");       // over the object's screen rectangle
//
// A native or float advert covers a UI object: its screen rectangle goes to
// the host as "left|top|width|height", fractions of the screen measured from
// the top-left corner (RectText). The engine's canvases are all drawn in
// screen space, so there is no camera to project through.
//
// House adverts are not part of this build: IsOrvoAdReady is false,
// ShowOrvoAd reports no reward and CloseOrvoAd does nothing.

#include "client/BaseModule.h"
#include "client/NativeDelegate.h"

#include <functional>
#include <string>

namespace bc {

class Client;
class GameObject;
struct PixelRect;
struct Vector2;

class AdsModule : public BaseModule {
public:
    explicit AdsModule(Client& client) : client_(client) {}

    // Calls done, then the host's "initAds".
    void Init(std::function<void()> done) override;
    void Ready() override {}
    void Destroy() override {}

    void ShowBanner(const std::string& placement);
    void HideBanner();
    void ShowInter(const std::string& placement, NativeCallback start, NativeCallback finish);
    void ShowVideo(const std::string& placement, NativeCallback start, NativeCallback finish);
    [[nodiscard]] bool IsVideoReady(const std::string& placement);

    // Null rect: "[AdModule]:ShowNative Rect is NULL" (or ShowFloat) in the
    // error log and nothing else. An object that is not drawn now has no
    // rectangle: logged, nothing sent.
    void ShowNative(const GameObject* rect, const std::string& placement);
    void HideNative();
    void ShowFloat(const GameObject* rect, const std::string& placement);
    void HideFloat();

    [[nodiscard]] bool IsOrvoAdReady() const { return false; }
    void ShowOrvoAd(const std::function<void(bool rewarded)>& onReward);
    void CloseOrvoAd() {}

    // "{x1}|{1-y1}|{x2-x1}|{y1-y2}" for a rectangle in screen pixels (top-left
    // origin) on a screen of the given size, with (x1, y1) its top-left and
    // (x2, y2) its bottom-right corner as fractions measured from the
    // bottom-left, each number in its shortest form with a decimal point.
    [[nodiscard]] static std::string RectText(const PixelRect& rect, const Vector2& screen);

private:
    // The rectangle text of the object as drawn now; empty when it is not drawn.
    [[nodiscard]] static std::string RectTextOf(const GameObject& object);
    // The same for ShowNative or ShowFloat, empty (and logged) for no object
    // or one that is not on the screen.
    [[nodiscard]] static std::string RectTextFor(const GameObject* rect, const char* operation);

    Client& client_;
};

} // namespace bc
