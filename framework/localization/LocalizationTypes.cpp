/*
 * Enters six localisation types, LanguageSettings among them, in the shared TypeRegistry.
 */
#include "framework/localization/LocalizationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/localization/ImageSpriteReassign.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LanguageSettings.h"
#include "framework/localization/ShowByLang.h"
#include "framework/localization/TextFontReassign.h"
#include "framework/localization/TextHelper.h"

namespace bc {

void RegisterLocalizationTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The names are plain strings, not derived from the classes: renaming a class leaves its
    // registered name as it was, and changing a string here changes the name the registry knows.
    registry.Register<TextHelper>("TextHelper");
    registry.Register<ShowByLang>("ShowByLang");
    registry.Register<ImageSpriteReassign>("ImageSpriteReassign");
    registry.Register<TextFontReassign>("TextFontReassign");
    registry.Register<InitLocalization>("InitLocalization");
    registry.Register<LanguageSettings>("LanguageSettings");
}

} // namespace bc
