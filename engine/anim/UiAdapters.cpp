/*
 * Finds the component that holds an object's alpha, colour or fill amount, and reads or writes the
 * value through it. Each Find clears the slot, stores the one component its value needs and, when
 * there is none, returns false with a reason; the matching Write then uses that slot without
 * searching. The Get functions do a Find and a read in one go, with a slot of their own.
 */
#include "engine/anim/UiAdapters.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace bc::detail {
namespace {

constexpr const char* NO_GRAPHIC = "has no Graphic (Image or Text)";
constexpr const char* NO_ALPHA = "has neither a CanvasGroup nor a Graphic (Image or Text)";
constexpr const char* NO_IMAGE = "has no Image";

} // namespace

bool FindUiAlpha(const GameObject& object, UiSlot& slot, std::string& why) {
    // A group fades the whole subtree, which is what an "alpha" key on a panel means.
    slot = UiSlot{};
    slot.group = object.GetComponent<CanvasGroup>();
    if (slot.group == nullptr) slot.graphic = object.GetComponent<Graphic>();
    if (slot.group != nullptr || slot.graphic != nullptr) return true;
    why = NO_ALPHA;
    return false;
}

bool FindUiColor(const GameObject& object, UiSlot& slot, std::string& why) {
    slot = UiSlot{};
    slot.graphic = object.GetComponent<Graphic>();
    if (slot.graphic != nullptr) return true;
    why = NO_GRAPHIC;
    return false;
}

bool FindUiFill(const GameObject& object, UiSlot& slot, std::string& why) {
    slot = UiSlot{};
    slot.image = object.GetComponent<Image>();
    if (slot.image != nullptr) return true;
    why = NO_IMAGE;
    return false;
}

// The slot must come from a FindUiAlpha that returned true: without a group the graphic is used
// unchecked. The group comes first here as it does in the find, so reads and writes reach the same
// component.
void WriteUiAlpha(const UiSlot& slot, float alpha) {
    if (slot.group != nullptr)
        slot.group->alpha = alpha;
    else
        slot.graphic->color.a = alpha;
}

void WriteUiColor(const UiSlot& slot, const Color& color) {
    slot.graphic->color = color;
}

void WriteUiFill(const UiSlot& slot, float fill) {
    slot.image->SetFillAmount(fill);
}

// Returns nothing when the find fails, with why set by it; on success why keeps whatever it held
// before.
std::optional<float> GetUiAlpha(const GameObject& object, std::string& why) {
    UiSlot slot;
    if (!FindUiAlpha(object, slot, why)) return std::nullopt;
    return slot.group != nullptr ? slot.group->alpha : slot.graphic->color.a;
}

std::optional<Color> GetUiColor(const GameObject& object, std::string& why) {
    UiSlot slot;
    if (!FindUiColor(object, slot, why)) return std::nullopt;
    return slot.graphic->color;
}

std::optional<float> GetUiFill(const GameObject& object, std::string& why) {
    UiSlot slot;
    if (!FindUiFill(object, slot, why)) return std::nullopt;
    return slot.image->fillAmount();
}

} // namespace bc::detail
