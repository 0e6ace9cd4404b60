#pragma once
// The desktop host's purchase panel ("Prefabs/Host/HostPurchase"): a canvas
// over every scene (and over the host's advert screen) that shows what
// HostPurchase holds: "Purchase" or "Restore", the product's name and price,
// Pay and Cancel, and "Paying…" while the services are being told. Its
// buttons act on the installed desktop host.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class Button;
class GameObject;
class HostPurchase;
class Text;

class HostPurchasePanel : public Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Host/HostPurchase";

    static void Describe(TypeInfo<HostPurchasePanel>& t);

    GameObject* panel = nullptr;
    Text* title = nullptr;
    Text* productName = nullptr;
    Text* price = nullptr;
    Text* status = nullptr;
    Button* payButton = nullptr;
    Button* cancelButton = nullptr;

    // Shows the purchase's state.
    void Show(const HostPurchase& purchase);

    void OnPay();
    void OnCancel();

    // "US$ 0.99 · CN¥ 6.00".
    [[nodiscard]] static std::string PriceText(double usPrice, double cnPrice);
};

} // namespace bc
