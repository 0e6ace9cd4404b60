/*
 * Runs SplitQualifiedName over a table of texts and checks the two halves and whether a dot was
 * found.
 */
#include "engine/core/QualifiedName.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

TEST(QualifiedNameTest, SplitsAtTheFirstDot) {
    struct Case {
        std::string_view text;
        std::string_view type;
        std::string_view member;
        bool qualified;
    };
    // The splitting dot belongs to neither half and later dots stay in the member, so "A..B" gives
    // "A" and ".B". A lone "." differs from "" only in being qualified.
    const Case cases[] = {
        {"MenuManager.LoadLevel", "MenuManager", "LoadLevel", true},
        {"LoadLevel", "", "LoadLevel", false},
        {"", "", "", false},
        {".LoadLevel", "", "LoadLevel", true},
        {"MenuManager.", "MenuManager", "", true},
        {".", "", "", true},
        {"A.B.C", "A", "B.C", true},
        {"A..B", "A", ".B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QualifiedName name = SplitQualifiedName(c.text);
        EXPECT_EQ(name.type, c.type);
        EXPECT_EQ(name.member, c.member);
        EXPECT_EQ(name.qualified, c.qualified);
    }
}

} // namespace
} // namespace bc::test
