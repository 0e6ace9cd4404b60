#include "framework/localization/LocalizationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/localization/ImageSpriteReassign.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/ShowByLang.h"
#include "framework/localization/TextFontReassign.h"
#include "framework/localization/TextHelper.h"

namespace bc {

namespace {

template <class T> void RegisterOnce(TypeRegistry& registry, const char* name) {
    if (registry.Find(std::type_index(typeid(T))) == nullptr) registry.Register<T>(name);
}

} // namespace

void RegisterLocalizationTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    RegisterOnce<TextHelper>(registry, "TextHelper");
    RegisterOnce<ShowByLang>(registry, "ShowByLang");
    RegisterOnce<ImageSpriteReassign>(registry, "ImageSpriteReassign");
    RegisterOnce<TextFontReassign>(registry, "TextFontReassign");
    RegisterOnce<InitLocalization>(registry, "InitLocalization");
}

} // namespace bc
