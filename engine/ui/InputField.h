#pragma once
// A text entry field (names, codes). Text arrives as a player types it: each
// character is checked against the content type and the character limit, and
// the field reports every change (onValueChanged) and the end of the edit
// (onEndEdit). Text is UTF-8; the limit counts characters, not bytes.

#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

#include <optional>
#include <string>
#include <string_view>

namespace bc {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2, // digits, one leading '-'
        DecimalNumber = 3, // digits, one leading '-', one '.' or ','
        Alphanumeric = 4,  // ASCII letters and digits
        Name = 5,          // letters, single spaces, one apostrophe; words capitalised
        EmailAddress = 6,  // letters, digits, one '@', no "..", and !#$%&'*+-/=?^_`{|}~
        Password = 7,      // any character, shown as '*'
        Pin = 8,           // as IntegerNumber, shown as '*'
        Custom = 9,        // no checks
    };

    InputField() : onValueChanged(this, "onValueChanged"), onEndEdit(this, "onEndEdit") {}

    int characterLimit = 0; // 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Text* textComponent = nullptr;  // shows the text (masked for Password and Pin)
    Graphic* placeholder = nullptr; // shown while the text is empty
    UnityEvent<std::string> onValueChanged;
    UnityEvent<std::string> onEndEdit;

    static void Describe(TypeInfo<InputField>& t);

    [[nodiscard]] const std::string& text() const { return text_; }
    // Replaces the text, checked and cut to the limit, and tells onValueChanged
    // when it changed (code setting the text, not a player typing).
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // As a player would: taps the field, selects what is there, types the
    // characters one by one (each accepted one replaces the selection or is
    // appended, and is reported to onValueChanged; refused ones are skipped;
    // typing stops at the limit), then leaves the field (onEndEdit). A text
    // with nothing acceptable clears the field. Returns false, and logs why,
    // when the field cannot be typed into.
    bool SetTextAsTyped(std::string_view typed);
    // Why a player could not type into it now; none when they could.
    [[nodiscard]] std::optional<std::string> WhyNotEditable() const;
    // The text as shown: '*' per character for Password and Pin.
    [[nodiscard]] std::string displayText() const;

    // The text a field of this type and limit keeps from the input, as if
    // typed into an empty field.
    [[nodiscard]] static std::string Filter(std::string_view input, ContentType type, int characterLimit);
    // The character as the field would take it after `text` (a letter's case
    // may change for Name); 0 when it refuses it.
    [[nodiscard]] static char32_t Validate(std::u32string_view text, char32_t ch, ContentType type);

    void Awake() override;
    void OnEnable() override { ShowText(); }

private:
    void ShowText();

    std::string text_;
};

} // namespace bc
