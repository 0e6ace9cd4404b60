#pragma once
// The language row of the settings pop-up: the current language's name on a
// label and two buttons that step through the shipped languages
// (LanguageChoice.h), wrapping round at either end. Each step switches the
// game's language at once and stores the choice.
//
// Every text table names its own language under LANGUAGE_NAME_KEY
// ("English", "Deutsch"); a language whose tables lack it is shown by its
// code ("fr").
//
// The buttons are bound when the row wakes (and let go when it is
// destroyed), so content needs no calls for them; ChooseLanguage is there
// for content and the driver ("de"; a code that names no shipped language is
// logged and changes nothing).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <string>
#include <string_view>

namespace bc {

class Button;
class Text;

inline constexpr std::string_view LANGUAGE_NAME_KEY = "Language_Name";

class LanguageSettings : public Component {
public:
    Text* languageNameText = nullptr;
    Button* previousBtn = nullptr;
    Button* nextBtn = nullptr;

    static void Describe(TypeInfo<LanguageSettings>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void NextLanguage();
    void PreviousLanguage();
    // The language by its code, in any letter case.
    void ChooseLanguage(std::string code);

    // The current language's own name (LANGUAGE_NAME_KEY), else its code.
    [[nodiscard]] static std::string CurrentLanguageLabel();

private:
    void Step(int direction);
    void ShowCurrent();

    struct Binding {
        Weak<Button> button;
        int listener = -1;
    };
    Binding previous_;
    Binding next_;
};

} // namespace bc
