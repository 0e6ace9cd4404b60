#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace bc {

namespace {

template <class T> void RegisterOnce(TypeRegistry& registry, const char* name) {
    if (registry.Find(std::type_index(typeid(T))) == nullptr) registry.Register<T>(name);
}

} // namespace

void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    RegisterOnce<Canvas>(registry, "Canvas");
    RegisterOnce<CanvasGroup>(registry, "CanvasGroup");
    RegisterOnce<Image>(registry, "Image");
    RegisterOnce<Text>(registry, "Text");
    RegisterOnce<Outline>(registry, "Outline");
    RegisterOnce<Button>(registry, "Button");
    RegisterOnce<Toggle>(registry, "Toggle");
    RegisterOnce<ToggleGroup>(registry, "ToggleGroup");
    RegisterOnce<InputField>(registry, "InputField");
}

} // namespace bc
