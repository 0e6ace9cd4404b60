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

bool SetUiAlpha(GameObject& object, float alpha, std::string& why) {
    // A group fades the whole subtree, which is what an "alpha" key on a panel means.
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        return true;
    }
    if (auto* graphic = object.GetComponent<Graphic>()) {
        graphic->color.a = alpha;
        return true;
    }
    why = NO_ALPHA;
    return false;
}

std::optional<float> GetUiAlpha(const GameObject& object, std::string& why) {
    if (const auto* group = object.GetComponent<CanvasGroup>()) return group->alpha;
    if (const auto* graphic = object.GetComponent<Graphic>()) return graphic->color.a;
    why = NO_ALPHA;
    return std::nullopt;
}

bool SetUiColor(GameObject& object, const Color& color, std::string& why) {
    if (auto* graphic = object.GetComponent<Graphic>()) {
        graphic->color = color;
        return true;
    }
    why = NO_GRAPHIC;
    return false;
}

std::optional<Color> GetUiColor(const GameObject& object, std::string& why) {
    if (const auto* graphic = object.GetComponent<Graphic>()) return graphic->color;
    why = NO_GRAPHIC;
    return std::nullopt;
}

bool SetUiFill(GameObject& object, float fill, std::string& why) {
    if (auto* image = object.GetComponent<Image>()) {
        image->SetFillAmount(fill);
        return true;
    }
    why = NO_IMAGE;
    return false;
}

std::optional<float> GetUiFill(const GameObject& object, std::string& why) {
    if (const auto* image = object.GetComponent<Image>()) return image->fillAmount();
    why = NO_IMAGE;
    return std::nullopt;
}

} // namespace bc::detail
