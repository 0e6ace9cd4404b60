/*
 * Checks which include directives FindQuotedIncludes reports for a piece of source text, and on
 * which lines. One parameterised test runs over a table of cases, each holding a text and the line
 * and path pairs expected from it. The cases cover plain directives and the places where the
 * characters of a directive do not make one: comments, string literals, and lines continued from
 * the one before.
 */
#include "tools/layercheck/IncludeScan.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bc::layercheck::test {
namespace {

struct ScanCase {
    const char* name;
    std::string text;
    // Lines count from 1, in the order of the text; an empty list means that nothing may be found.
    std::vector<std::pair<int, std::string>> expected;
};

// gtest names the case in its messages.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class IncludeScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(IncludeScanTest, FindsTheQuotedIncludes) {
    std::vector<std::pair<int, std::string>> found;
    // Turned into pairs, which gtest can compare and print without help from QuotedInclude.
    for (const QuotedInclude& include : FindQuotedIncludes(GetParam().text))
        found.emplace_back(include.line, include.path);
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeScanTest,
    ::testing::Values(
        ScanCase{"Plain", "#include \"a/A.h\"\n#include \"B.h\"\n", {{1, "a/A.h"}, {2, "B.h"}}},
        ScanCase{"BlanksAroundTheHash",
                 "  #  include   \"a/A.h\"  // why\n\t#include\t\"b.h\"",
                 {{1, "a/A.h"}, {2, "b.h"}}},
        ScanCase{"AngleBracketsAndMacrosAreLeftOut",
                 "#include <vector>\n#include HEADER\n#include \"c.h\"\n",
                 {{3, "c.h"}}},
        ScanCase{"OtherDirectives",
                 "#pragma once\n#define X \"x.h\"\n#include_next \"n.h\"\n#include \"d.h\"\n",
                 {{4, "d.h"}}},
        ScanCase{"LineComment",
                 "// #include \"no.h\"\nint x; // #include \"no.h\"\n#include \"e.h\"\n",
                 {{3, "e.h"}}},
        ScanCase{
            "BlockCommentOverLines", "/* a comment\n#include \"no.h\"\n*/\n#include \"f.h\"\n", {{4, "f.h"}}},
        ScanCase{"CommentBeforeTheDirective", "/* lead */ #include \"g.h\"\n", {{1, "g.h"}}},
        ScanCase{"NotAtTheStartOfALine", "int x; #include \"no.h\"\n", {}},
        ScanCase{"RawStringOverLines",
                 "const char* fixture = R\"(\n#include \"no.h\"\n)\";\n#include \"h.h\"\n",
                 {{4, "h.h"}}},
        ScanCase{"RawStringWithADelimiter",
                 "auto s = u8R\"x(\n)\"\n#include \"no.h\"\n)x\";\n#include \"i.h\"\n",
                 {{5, "i.h"}}},
        ScanCase{"StringWithAQuoteAndAnEscape", "auto s = \"\\\"/*\";\n#include \"j.h\"\n", {{2, "j.h"}}},
        ScanCase{"CharacterLiterals", "char q = '\"'; char s = '\\'';\n#include \"k.h\"\n", {{2, "k.h"}}},
        ScanCase{"DigitSeparators", "int n = 1'000'000; char c = 'x';\n#include \"l.h\"\n", {{2, "l.h"}}},
        ScanCase{"ContinuedDirective", "#define M \\\n#include \"no.h\"\n#include \"m.h\"\n", {{3, "m.h"}}},
        ScanCase{"WindowsLineEnds", "#include \"n.h\"\r\n#include \"o.h\"\r\n", {{1, "n.h"}, {2, "o.h"}}},
        ScanCase{"UnterminatedPath", "#include \"broken\n#include \"p.h\"\n", {{2, "p.h"}}}),
    [](const ::testing::TestParamInfo<ScanCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace bc::layercheck::test
