// The public JSON parsing test suite (JSONTestSuite, test_parsing), read from the shared test data
// beside the source tree. Every y_ file must parse to the value it holds; n_ and i_ files may parse
// or raise JsonException, but nothing may crash or hang.
//
// The reader is lenient by design in three ways, which accounts for every n_ file it accepts (the
// list below is exact, so a reader that starts to accept something else fails here):
//   - text after the first complete value is not examined;
//   - comments and single-quoted strings are accepted;
//   - text that holds no value at all is not an error: Parse gives nothing.

#include "JsonTestTrees.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#ifndef BC_TESTDATA_DIR
#error "BC_TESTDATA_DIR must name the shared test data folder"
#endif

namespace bc::test {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> ACCEPTED_N_FILES = {
    // Text after the first complete value is not examined.
    "n_array_comma_after_close.json",                       // [""],
    "n_array_extra_close.json",                             // ["x"]]
    "n_multidigit_number_then_00.json",                     // 123 and a NUL byte
    "n_object_trailing_comment.json",                       // {"a":"b"}/**/
    "n_object_trailing_comment_open.json",                  // {"a":"b"}/**//
    "n_object_trailing_comment_slash_open.json",            // {"a":"b"}//
    "n_object_trailing_comment_slash_open_incomplete.json", // {"a":"b"}/
    "n_object_with_trailing_garbage.json",                  // {"a":"b"}#
    "n_string_with_trailing_garbage.json",                  // ""x
    "n_structure_array_trailing_garbage.json",              // [1]x
    "n_structure_array_with_extra_array_close.json",        // [1]]
    "n_structure_close_unopened_array.json",                // 1]
    "n_structure_double_array.json",                        // [][]
    "n_structure_number_with_trailing_garbage.json",        // 2@
    "n_structure_object_followed_by_closing_object.json",   // {}}
    "n_structure_object_with_trailing_garbage.json",        // {"a": true} "x"
    "n_structure_trailing_#.json",                          // {"a":"b"}#{}
    // Comments and single-quoted strings.
    "n_object_single_quote.json",           // {'a':0}
    "n_string_single_quote.json",           // ['single quote']
    "n_structure_object_with_comment.json", // {"a":/*comment*/"b"}
    // No value at all: Parse gives nothing.
    "n_single_space.json",
    "n_structure_no_data.json",
    "n_structure_UTF8_BOM_no_data.json",
};

fs::path SuiteFolder() {
    return fs::path(BC_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
}

std::vector<fs::path> SuiteFiles(std::string_view prefix) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SuiteFolder())) {
        if (entry.path().filename().string().starts_with(prefix)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

#define SKIP_WITHOUT_SUITE()                                                                                 \
    if (!fs::is_directory(SuiteFolder()))                                                                    \
    GTEST_SKIP() << "the JSON test suite is not at " << SuiteFolder()                                        \
                 << " (the shared test data folder beside the source tree is missing)"

std::string Compact(const JToken& tree) {
    JsonWriter writer;
    tree.Write(writer);
    return writer.TakeText();
}

TEST(JsonTestSuiteTest, EveryAcceptFileParsesToItsValue) {
    SKIP_WITHOUT_SUITE();
    const std::vector<fs::path> files = SuiteFiles("y_");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const std::string text = ReadFileText(file);
        EXPECT_EQ(ParseOutcome(text), TokenStreamOutcome(text)) << name;
        JTokenPtr tree;
        try {
            tree = JToken::Parse(text);
        } catch (const JsonException& e) {
            ADD_FAILURE() << name << ": " << e.what();
            continue;
        }
        ASSERT_NE(tree, nullptr) << name;
        // Our own compact and pretty output reads back as the same tree. Fractions keep 7 or 15
        // significant digits in writing, so they compare within that precision.
        const std::string compact = Compact(*tree);
        const JTokenPtr again = JToken::Parse(compact);
        ASSERT_NE(again, nullptr) << name;
        EXPECT_TRUE(SameTree(*tree, *again, 1e-6)) << name << ": " << compact;
        EXPECT_TRUE(SameTree(*tree, *JToken::Parse(tree->ToFormatString()), 1e-6)) << name;
        EXPECT_EQ(Compact(*again), compact) << name << ": the compact form is stable";
    }
}

// Values worked out by hand from the files' text.
TEST(JsonTestSuiteTest, SpotChecksOfAcceptedValues) {
    SKIP_WITHOUT_SUITE();
    const auto parse = [](const char* name) { return JToken::Parse(ReadFileText(SuiteFolder() / name)); };

    EXPECT_EQ(parse("y_array_heterogeneous.json")->ToString(), R"([null,1,"1",{}])");
    EXPECT_EQ(parse("y_object_duplicated_key.json")->ToString(), R"({"a":"c"})");
    EXPECT_EQ((*parse("y_object_empty_key.json"))[""]->AsInt(), 0);
    EXPECT_EQ(parse("y_object_escaped_null_in_key.json")->AsObject()->Keys(),
              std::vector<std::string>{std::string("foo\0bar", 7)});
    EXPECT_EQ((*parse("y_string_pi.json"))[0]->AsString(), "\xCF\x80");
    EXPECT_EQ((*parse("y_string_accepted_surrogate_pair.json"))[0]->AsString(),
              "\xF0\x90\x90\xB7"); // U+10437
    EXPECT_EQ((*parse("y_string_allowed_escapes.json"))[0]->AsString(), "\"\\/\b\f\n\r\t");
    EXPECT_EQ((*parse("y_string_null_escape.json"))[0]->AsString(), std::string(1, '\0'));
    EXPECT_EQ((*parse("y_string_comments.json"))[0]->AsString(), "a/*b*/c/*d//e");
    EXPECT_EQ((*parse("y_number_negative_int.json"))[0]->AsInt(), -123);
    EXPECT_EQ((*parse("y_number_simple_real.json"))[0]->AsFloat(), 123.456789F);
    EXPECT_EQ((*parse("y_number_real_capital_e.json"))[0]->AsDouble(), static_cast<double>(1e22F));
    EXPECT_EQ((*parse("y_number.json"))[0]->AsDouble(), 123e65) << "too large for a float: a double";
    EXPECT_EQ((*parse("y_number_double_close_to_zero.json"))[0]->AsDouble(),
              -0.000000000000000000000000000000000000000000000000000000000000000000000000000001);
    EXPECT_EQ(parse("y_structure_lonely_true.json")->AsBool(), true);
    EXPECT_EQ(parse("y_structure_lonely_string.json")->AsString(), "asd");
    EXPECT_TRUE(parse("y_structure_lonely_null.json")->IsNull());
    const JTokenPtr longStrings = parse("y_object_long_strings.json");
    EXPECT_EQ(longStrings->Get("x.0.id")->AsString(), std::string(40, 'x'));
    EXPECT_EQ(longStrings->Get("id")->AsString(), std::string(40, 'x'));
}

// Each n_ or i_ file parses or raises JsonException (any other exception, a crash or a hang fails
// the test); the n_ files that parse are exactly the ones listed above.
TEST(JsonTestSuiteTest, RejectAndOpenFilesParseOrRaiseJsonException) {
    SKIP_WITHOUT_SUITE();
    std::set<std::string> acceptedN;
    int rejected = 0;
    for (const char* prefix : {"n_", "i_"}) {
        const std::vector<fs::path> files = SuiteFiles(prefix);
        ASSERT_FALSE(files.empty()) << prefix;
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            const std::string text = ReadFileText(file);
            EXPECT_EQ(ParseOutcome(text), TokenStreamOutcome(text)) << name;
            try {
                const JTokenPtr tree = JToken::Parse(text);
                if (tree) {
                    // What parses must write and read back.
                    EXPECT_NE(JToken::Parse(Compact(*tree)), nullptr) << name;
                }
                if (name.starts_with("n_")) acceptedN.insert(name);
            } catch (const JsonException& e) {
                EXPECT_NE(std::string(e.what()), "") << name;
                ++rejected;
            }
        }
    }
    EXPECT_EQ(acceptedN, ACCEPTED_N_FILES);
    EXPECT_GT(rejected, 0);
}

} // namespace
} // namespace bc::test
