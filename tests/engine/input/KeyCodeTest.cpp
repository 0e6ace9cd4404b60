/*
 * Checks the mapping between key names and KeyCode in both directions. ParseKeyCode gives no value
 * for an unknown name, and KeyCodeName gives an empty string for a key without one.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Several names may lead to one key: "back" and "Escape" both give Escape. The empty string, a
// name with extra words and F13, one past the highest function key listed here, give no value.
TEST(KeyCode, NamesFromScriptsAndFromCode) {
    const struct {
        const char* name;
        std::optional<KeyCode> key;
    } cases[] = {
        {"back", KeyCode::Escape},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"confirm", KeyCode::Return},
        {"menu", KeyCode::Menu},
        {"home", KeyCode::Home},
        {"Escape", KeyCode::Escape},
        {"backspace", KeyCode::Backspace},
        {"RightControl", KeyCode::RightControl},
        {"a", KeyCode::A},
        {"Z", KeyCode::Z},
        {"Alpha7", KeyCode::Alpha7},
        {"F12", KeyCode::F12},
        {"JoystickButton11", KeyCode::JoystickButton11},
        {"", std::nullopt},
        {"escape key", std::nullopt},
        {"F13", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseKeyCode(c.name), c.key) << c.name;
}

TEST(KeyCode, EveryNameReadsBackAsItsKey) {
    // Codes without a name are skipped. Names such as "back" are not covered here, since a key
    // reads back as one name only.
    for (int code = 0; code < 400; ++code) {
        const auto key = static_cast<KeyCode>(code);
        const std::string_view name = KeyCodeName(key);
        if (!name.empty()) {
            EXPECT_EQ(ParseKeyCode(name), key) << name;
        }
    }
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(10)), "") << "usable, but without a name";
    // Letter keys have the code of the lower-case ASCII letter.
    EXPECT_EQ(static_cast<int>(KeyCode::A), 'a');
}

} // namespace
} // namespace bc::test
