/*
 * Copies what a HostPurchase is showing into the panel's widgets, and passes presses of the two
 * buttons back to the purchase of the current desktop host. Show keeps nothing between calls, so
 * the panel follows a change only when Show runs again. A press does nothing while no host is
 * current.
 */
#include "client/host/HostPurchasePanel.h"

#include "client/host/DesktopHost.h"
#include "client/host/HostPurchase.h"
#include "client/host/PanelWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace bc {
namespace {

using host_panel::SetActive;
using host_panel::SetText;

void SetInteractable(Button* button, bool value) {
    if (button != nullptr) button->SetInteractable(value);
}

} // namespace

void HostPurchasePanel::Describe(TypeInfo<HostPurchasePanel>& t) {
    t.Field("panel", &HostPurchasePanel::panel);
    t.Field("title", &HostPurchasePanel::title);
    t.Field("productName", &HostPurchasePanel::productName);
    t.Field("price", &HostPurchasePanel::price);
    t.Field("status", &HostPurchasePanel::status);
    t.Field("payButton", &HostPurchasePanel::payButton);
    t.Field("cancelButton", &HostPurchasePanel::cancelButton);
    t.Method("OnPay", &HostPurchasePanel::OnPay);
    t.Method("OnCancel", &HostPurchasePanel::OnCancel);
}

void HostPurchasePanel::Show(const HostPurchase& purchase) {
    const std::optional<HostPurchase::Showing>& showing = purchase.showing();
    SetActive(panel, showing.has_value());
    // With nothing to show the panel is only hidden; its texts and buttons keep their last state.
    if (!showing) return;
    const bool order = showing->kind == HostPurchase::Kind::Order;
    SetText(title, order ? "Purchase" : "Restore");
    SetText(productName, showing->name);
    SetText(price, PriceText(showing->usPrice, showing->cnPrice));
    SetText(status,
            showing->paying ? "Paying…" : (order ? "Pay for this product?" : "Restore this purchase?"));
    // Both buttons are off while paying is set, so the panel can send neither a second Pay nor a
    // Cancel then.
    SetInteractable(payButton, !showing->paying);
    SetInteractable(cancelButton, !showing->paying);
}

void HostPurchasePanel::OnPay() {
    if (DesktopHost* host = DesktopHost::Current()) host->purchase().Pay();
}

void HostPurchasePanel::OnCancel() {
    if (DesktopHost* host = DesktopHost::Current()) host->purchase().Cancel();
}

std::string HostPurchasePanel::PriceText(double usPrice, double cnPrice) {
    char text[96];
    // snprintf cuts a text that would not fit instead of writing past the buffer.
    std::snprintf(text, sizeof text, "US$ %.2f · CN¥ %.2f", usPrice, cnPrice);
    return text;
}

} // namespace bc
