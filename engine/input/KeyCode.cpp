/*
 * Translates key codes to names and names to key codes through one table, built on first use and
 * kept for the life of the program. Regular runs of keys are generated from their first code, the
 * rest are listed by hand. Parsing tries a short list of aliases before the table, while naming
 * uses the table alone, so an alias parses to a key whose name reads differently: "back" gives
 * Escape, which is named "Escape".
 */
#include "engine/input/KeyCode.h"

#include "engine/core/AsciiText.h"

#include <string>
#include <vector>

namespace bc {

namespace {

struct Named {
    std::string name;
    KeyCode key;
};

// Relies on the enumerators of a run having consecutive values in KeyCode; a gap or reordering
// there would attach names to the wrong keys.
KeyCode Offset(KeyCode first, int i) {
    return static_cast<KeyCode>(static_cast<int>(first) + i);
}

const std::vector<Named>& Table() {
    // A function-local static is initialised once, even if several threads arrive together, and
    // the vector is const afterwards, so views into its strings stay valid.
    static const std::vector<Named> table = [] {
        std::vector<Named> t = {
            {"None", KeyCode::None},
            {"Backspace", KeyCode::Backspace},
            {"Tab", KeyCode::Tab},
            {"Clear", KeyCode::Clear},
            {"Return", KeyCode::Return},
            {"Pause", KeyCode::Pause},
            {"Escape", KeyCode::Escape},
            {"Space", KeyCode::Space},
            {"Delete", KeyCode::Delete},
            {"KeypadEnter", KeyCode::KeypadEnter},
            {"UpArrow", KeyCode::UpArrow},
            {"DownArrow", KeyCode::DownArrow},
            {"RightArrow", KeyCode::RightArrow},
            {"LeftArrow", KeyCode::LeftArrow},
            {"Insert", KeyCode::Insert},
            {"Home", KeyCode::Home},
            {"End", KeyCode::End},
            {"PageUp", KeyCode::PageUp},
            {"PageDown", KeyCode::PageDown},
            {"RightShift", KeyCode::RightShift},
            {"LeftShift", KeyCode::LeftShift},
            {"RightControl", KeyCode::RightControl},
            {"LeftControl", KeyCode::LeftControl},
            {"RightAlt", KeyCode::RightAlt},
            {"LeftAlt", KeyCode::LeftAlt},
            {"Menu", KeyCode::Menu},
        };
        // One pass adds both digit rows: i = 3 yields "Alpha3" and "Keypad3".
        for (int i = 0; i < 10; ++i) {
            t.push_back({"Alpha" + std::to_string(i), Offset(KeyCode::Alpha0, i)});
            t.push_back({"Keypad" + std::to_string(i), Offset(KeyCode::Keypad0, i)});
        }
        for (int i = 0; i < 26; ++i)
            t.push_back({std::string(1, static_cast<char>('A' + i)), Offset(KeyCode::A, i)});
        // Function key names count from one while the offset counts from zero: i = 0 is "F1" and i
        // = 11 is "F12".
        for (int i = 0; i < 12; ++i)
            t.push_back({"F" + std::to_string(i + 1), Offset(KeyCode::F1, i)});
        for (int i = 0; i < 20; ++i)
            t.push_back({"JoystickButton" + std::to_string(i), Offset(KeyCode::JoystickButton0, i)});
        return t;
    }();
    return table;
}

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    // A linear search in which the first match wins. The returned view points into the table, so
    // callers may keep it; a code that is not listed gives an empty view.
    for (const Named& n : Table())
        if (n.key == key) return n.name;
    return {};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // The remote's keys as the driver's scripts name them.
    static const Named aliases[] = {
        {"back", KeyCode::Escape}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},  {"down", KeyCode::DownArrow}, {"confirm", KeyCode::Return},
    };
    for (const Named& n : aliases)
        if (EqualsIgnoreCase(n.name, name)) return n.key;
    // Case is ignored here too, so "escape" and "ESCAPE" both match. "None" is a listed name and
    // parses to KeyCode::None, which differs from the nullopt of an unknown name.
    for (const Named& n : Table())
        if (EqualsIgnoreCase(n.name, name)) return n.key;
    return std::nullopt;
}

} // namespace bc
