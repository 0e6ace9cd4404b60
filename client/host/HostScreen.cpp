/*
 * Draws the state of HostAdverts onto the screen's widgets and routes the three buttons back to
 * the adverts of the current desktop host. Show reads each part (video or interstitial, banner,
 * native and float frames, share panel) as an optional: its presence switches the object on or
 * off, and its content is written only while present. Nothing is cached here, so the countdown
 * moves only as Show is called with a later time.
 */
#include "client/host/HostScreen.h"

#include "client/host/DesktopHost.h"
#include "client/host/HostAdverts.h"
#include "client/host/PanelWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace bc {
namespace {

using host_panel::SetActive;
using host_panel::SetText;

// Stretches the frame over a rectangle given in screen fractions from the top-left.
void Place(GameObject* frame, const HostAdverts::FrameRect& rect) {
    if (frame == nullptr) return;
    RectTransform& r = frame->rectTransform;
    // Anchors count upwards from the bottom while the rectangle counts down from the top, so the
    // vertical values are flipped: top 0.1 and height 0.2 give a minimum of 0.7 and a maximum of
    // 0.9.
    r.anchorMin = {static_cast<float>(rect.left), static_cast<float>(1.0 - rect.top - rect.height)};
    r.anchorMax = {static_cast<float>(rect.left + rect.width), static_cast<float>(1.0 - rect.top)};
    // With no offset and no extra size, the frame's edges lie exactly on its anchors.
    r.anchoredPosition = {0.0f, 0.0f};
    r.sizeDelta = {0.0f, 0.0f};
}

} // namespace

void HostScreen::Describe(TypeInfo<HostScreen>& t) {
    t.Field("advertPanel", &HostScreen::advertPanel);
    t.Field("advertTitle", &HostScreen::advertTitle);
    t.Field("advertPlacement", &HostScreen::advertPlacement);
    t.Field("advertCountdown", &HostScreen::advertCountdown);
    t.Field("finishButton", &HostScreen::finishButton);
    t.Field("banner", &HostScreen::banner);
    t.Field("bannerText", &HostScreen::bannerText);
    t.Field("nativeFrame", &HostScreen::nativeFrame);
    t.Field("floatFrame", &HostScreen::floatFrame);
    t.Field("sharePanel", &HostScreen::sharePanel);
    t.Field("shareMessage", &HostScreen::shareMessage);
    t.Field("shareLink", &HostScreen::shareLink);
    t.Method("OnAdvertClose", &HostScreen::OnAdvertClose);
    t.Method("OnAdvertFinish", &HostScreen::OnAdvertFinish);
    t.Method("OnShareClose", &HostScreen::OnShareClose);
}

void HostScreen::Show(const HostAdverts& adverts, double now) {
    const std::optional<HostAdverts::Showing>& showing = adverts.showing();
    SetActive(advertPanel, showing.has_value());
    if (showing) {
        SetText(advertTitle, "Advertisement");
        SetText(advertPlacement,
                (showing->kind == HostAdverts::Kind::Video ? "Rewarded video" : "Interstitial") +
                    std::string(showing->placement.empty() ? "" : " · ") + showing->placement);
        // Rounded up, so 4.2 seconds left reads 5 and the last fraction still reads 1; at zero the
        // text is emptied.
        const double left = showing->Remaining(now);
        SetText(advertCountdown,
                left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left))) : std::string());
        // A negative shownAt keeps Finish hidden whatever CanFinish says.
        SetActive(finishButton, showing->CanFinish(now) && showing->shownAt >= 0.0);
    }

    SetActive(banner, adverts.banner().has_value());
    // The banner's text may be present but empty; the strip then shows the bare word without a
    // separator.
    if (adverts.banner())
        SetText(bannerText,
                "Advertisement" + (adverts.banner()->empty() ? std::string() : " · " + *adverts.banner()));

    SetActive(nativeFrame, adverts.native().has_value());
    if (adverts.native()) Place(nativeFrame, adverts.native()->rect);
    SetActive(floatFrame, adverts.floating().has_value());
    if (adverts.floating()) Place(floatFrame, adverts.floating()->rect);

    SetActive(sharePanel, adverts.share().has_value());
    if (adverts.share()) {
        SetText(shareMessage, adverts.share()->message);
        SetText(shareLink, adverts.share()->link);
    }
}

void HostScreen::OnAdvertClose() {
    if (DesktopHost* host = DesktopHost::Current()) host->adverts().Close();
}

void HostScreen::OnAdvertFinish() {
    // Uses unscaled time because Show's countdown is measured on that clock.
    if (DesktopHost* host = DesktopHost::Current()) host->adverts().Finish(Time::unscaledTime);
}

void HostScreen::OnShareClose() {
    if (DesktopHost* host = DesktopHost::Current()) host->adverts().CloseShare();
}

} // namespace bc
