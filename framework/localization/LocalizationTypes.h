#pragma once
// Registers the localisation scene components (TextHelper, ShowByLang,
// ImageSpriteReassign, TextFontReassign, InitLocalization) with the type
// registry. Safe to call more than once.

namespace bc {

void RegisterLocalizationTypes();

} // namespace bc
