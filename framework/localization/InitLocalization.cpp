/*
 * Sets up the startup language and then loads the UI prefab text table on Awake, and unloads the
 * shared LocalizedDict on destruction.
 */
#include "framework/localization/InitLocalization.h"

#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedDict.h"
#include "framework/localization/StartupLanguage.h"

namespace bc {

void InitLocalization::Describe(TypeInfo<InitLocalization>&) {}

void InitLocalization::Awake() {
    InitStartupLanguage();
    LoadTables({UI_PREFAB_TEXT});
}

void InitLocalization::OnDestroy() {
    LocalizedDict::Ins().UnLoad();
}

} // namespace bc
