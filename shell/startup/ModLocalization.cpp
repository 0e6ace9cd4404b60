/*
 * Settles the language before loading the text tables, then yields one frame, so a waiting caller
 * resumes with both steps done.
 */
#include "shell/startup/ModLocalization.h"

#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedDict.h"
#include "framework/localization/StartupLanguage.h"

namespace bc {

Routine ModLocalization::OnInit() {
    InitStartupLanguage();
    LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT});
    co_await NextFrame();
}

void ModLocalization::Shutdown() {
    LocalizedDict::Ins().UnLoad();
}

} // namespace bc
