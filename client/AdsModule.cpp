/*
 * Forwards advert requests to the client's native module and turns a game object's place on the
 * screen into the text that the native and float adverts are positioned by. While client_.Native
 * is null, requests to show or hide are dropped and a video counts as not ready. An empty
 * rectangle text means that no place was found, and it stops the request before the native call.
 * The house advert does not use the native module at all.
 */
#include "client/AdsModule.h"

#include "client/Client.h"
#include "client/NativeModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Layout.h"

#include <array>
#include <charconv>

namespace bc {
namespace {

// A float in its shortest round-trip form ("0.5", "0", "1", "0.333333343").
std::string Short(float value) {
    if (value == 0.0f) value = 0.0f; // no "-0"
    std::array<char, 32> buffer{};
    // to_chars writes no terminator, so the string is built from the range up to end.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

} // namespace

// done runs before InitAds and also without a native module, so it does not signal that adverts
// are ready.
void AdsModule::Init(std::function<void()> done) {
    if (done) done();
    if (client_.Native != nullptr) client_.Native->InitAds();
}

void AdsModule::ShowBanner(const std::string& placement) {
    if (client_.Native != nullptr) client_.Native->ShowBannerAds(placement);
}

void AdsModule::HideBanner() {
    if (client_.Native != nullptr) client_.Native->HideBannerAds();
}

// Without a native module neither callback runs, so a caller cannot count on finish arriving.
void AdsModule::ShowInter(const std::string& placement, NativeCallback start, NativeCallback finish) {
    if (client_.Native != nullptr)
        client_.Native->ShowInterAds(placement, std::move(start), std::move(finish));
}

void AdsModule::ShowVideo(const std::string& placement, NativeCallback start, NativeCallback finish) {
    if (client_.Native != nullptr)
        client_.Native->ShowVideoAds(placement, std::move(start), std::move(finish));
}

bool AdsModule::IsVideoReady(const std::string& placement) {
    return client_.Native != nullptr && client_.Native->IsVideoAdsReady(placement);
}

// The text is worked out first, so a bad rect is logged even when there is no native module.
void AdsModule::ShowNative(const GameObject* rect, const std::string& placement) {
    if (const std::string text = RectTextFor(rect, "ShowNative"); !text.empty() && client_.Native != nullptr)
        client_.Native->ShowNativeAds(placement, text);
}

void AdsModule::HideNative() {
    if (client_.Native != nullptr) client_.Native->HideNativeAds();
}

void AdsModule::ShowFloat(const GameObject* rect, const std::string& placement) {
    if (const std::string text = RectTextFor(rect, "ShowFloat"); !text.empty() && client_.Native != nullptr)
        client_.Native->ShowFloatAds(placement, text);
}

void AdsModule::HideFloat() {
    if (client_.Native != nullptr) client_.Native->HideFloatAds();
}

// Answers false before returning, so onReward runs inside the caller's own call.
void AdsModule::ShowOrvoAd(const std::function<void(bool rewarded)>& onReward) {
    Log::Info("[AdModule] no house advert is ready");
    if (onReward) onReward(false);
}

// Gives left, top, width and height as fractions, with top measured down from the upper edge. On a
// 100 by 200 screen, x 25, y 100, width 75 and height 50 give "0.25|0.5|0.75|0.25". Both screen
// sides must be nonzero; RectTextOf checks that first.
std::string AdsModule::RectText(const PixelRect& rect, const Vector2& screen) {
    // The corners as fractions of the screen, measured from the bottom-left.
    const float x1 = rect.x / screen.x;
    const float y1 = 1.0f - rect.y / screen.y;
    const float x2 = (rect.x + rect.width) / screen.x;
    const float y2 = 1.0f - (rect.y + rect.height) / screen.y;
    return Short(x1) + "|" + Short(1.0f - y1) + "|" + Short(x2 - x1) + "|" + Short(y1 - y2);
}

std::string AdsModule::RectTextFor(const GameObject* rect, const char* operation) {
    if (rect == nullptr) {
        Log::Error(std::string("[AdModule]:") + operation + " Rect is NULL");
        return {};
    }
    std::string text = RectTextOf(*rect);
    // Empty text also results when there is no current world or the screen has no area.
    if (text.empty())
        Log::Error(std::string("[AdModule]:") + operation + " " + rect->GetPath() + " is not on the screen");
    return text;
}

std::string AdsModule::RectTextOf(const GameObject& object) {
    const World* world = World::CurrentOrNull();
    if (world == nullptr) return {};
    const Vector2 screen = ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {};
    const std::optional<PixelRect> rect = ScreenRectOf(*world, object, screen);
    return rect ? RectText(*rect, screen) : std::string();
}

} // namespace bc
