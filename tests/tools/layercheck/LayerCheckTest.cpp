/*
 * Runs the layer check in this process through RunLayerCheck, on small source trees written to
 * disk for each test. A test writes sources, a README diagram and a graph file of layers and
 * targets, then calls Run() and compares the exit status and the text in out and err. Status 0
 * means that the tree passes, 1 that there are violations or stale entries, and 2 that the input
 * could not be used. The check reads the files again on each run, so a test can change one file
 * and run again. Parameterised suites cover visibility between libraries, the diagram and bad
 * input.
 */
#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bc::layercheck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The diagram of the two-layer tree below.
constexpr const char* TWO_LAYERS_DIAGRAM = "<!-- layers -->\n"
                                           "```text\n"
                                           "high/   the top\n"
                                           "low/    the bottom\n"
                                           "```\n"
                                           "<!-- /layers -->\n";

// Each test gets a source tree of its own under a temporary folder, a graph
// file next to it and, when it asks, a known-violations list.
class LayerCheckTest : public ::testing::Test {
protected:
    // gtest sets the current test before it constructs the fixture, so the name is already there
    // to build the folder from.
    LayerCheckTest() {
        // Parameterised tests are named "Test/Case".
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A slash left in the name would turn the last part of the path into a subfolder:
        // "ExitsWithTwo/NoFormat" becomes "ExitsWithTwo_NoFormat".
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("bc-layercheck-" + name + "-" + std::to_string(::getpid()));
        // A run that was killed leaves its folder behind, and process ids come round again; files
        // left in it would change the counts.
        std::filesystem::remove_all(dir);
        // The tree lies one level down, so the graph file and the known list, written to dir
        // itself, are not part of what is checked.
        root = dir / "tree";
        std::filesystem::create_directories(root);
    }
    ~LayerCheckTest() override { std::filesystem::remove_all(dir); }

    // Creates the folders on the way and replaces a file that exists, which is how tests alter the
    // tree between two runs. The path is relative to root but may lead out of it, as
    // "../Elsewhere.h" does. Binary mode keeps line ends as written.
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The graph file from records whose fields are separated by blanks,
    // after the format record.
    void Graph(const std::string& records) const {
        // The record "  layer low low" becomes "layer", "low" and "low" with tabs between them.
        // Indentation disappears because >> skips blanks, so tests can indent records inside raw
        // strings.
        std::istringstream lines(records);
        std::string text = "format\t1\n";
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string joined;
            for (std::string field; fields >> field;)
                joined += (joined.empty() ? "" : "\t") + field;
            // A raw string that starts with a line break yields an empty first line, which is
            // dropped here.
            if (!joined.empty()) text += joined + "\n";
        }
        GraphText(text);
    }
    // Writes the text exactly as given, without adding a format record, so that the bad-input
    // cases can leave it out or get it wrong.
    void GraphText(const std::string& text) const { std::ofstream(GraphFile(), std::ios::binary) << text; }
    std::string GraphFile() const { return (dir / "graph.txt").string(); }

    void Readme(const std::string& diagram) const { Write("README.md", "# Fixture\n\n" + diagram); }

    // Returns the path, which tests pass after --known and also look for in the output.
    std::string Known(const std::string& text) const {
        const std::string file = (dir / "known.txt").string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Two layers: bc_high (high/) uses bc_low (low/), the way it should.
    void TwoLayers() const {
        // The build files can stay empty: targets, sources and dependencies come from the graph
        // file.
        Write("low/CMakeLists.txt", "");
        Write("low/Low.h", "#pragma once\n");
        Write("low/Low.cpp", "#include \"low/Low.h\"\n");
        Write("high/CMakeLists.txt", "");
        Write("high/High.h", "#pragma once\n#include \"low/Low.h\"\n");
        Write("high/High.cpp", "#include \"high/High.h\"\n");
        Readme(TWO_LAYERS_DIAGRAM);
        // The links record holds what bc_high itself uses, the public record what it passes on to
        // targets that link it. high/High.h includes a header of bc_low, so bc_low stands in both.
        Graph(R"(
            layer low low
            layer high high
            target bc_low STATIC_LIBRARY low
            sources bc_low low/Low.cpp
            target bc_high STATIC_LIBRARY high
            sources bc_high high/High.cpp
            links bc_high bc_low
            public bc_high bc_low)");
    }

    // Puts the graph file and the root after the given options and empties both streams first, so
    // that a second run in the same test does not see the first one's output.
    int Run(std::vector<std::string> args = {}) {
        args.push_back(GraphFile());
        args.push_back(root.string());
        out.str("");
        err.str("");
        return RunLayerCheck(args, out, err);
    }

    // The output without its last line, the count.
    std::vector<std::string> Violations() const {
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        // Only the last line goes, so messages about stale entries would stay in the list. The
        // check for an empty list matters because pop_back on one is undefined.
        if (!lines.empty()) lines.pop_back();
        return lines;
    }

    // dir is removed with everything in it after the test; root is the tree folder inside it.
    std::filesystem::path dir, root;
    // Hold the output of the latest run only.
    std::ostringstream out, err;
};

TEST_F(LayerCheckTest, CleanTreePasses) {
    TwoLayers();
    ASSERT_EQ(Run(), 0) << out.str() << err.str();
    // The files are the two headers and two sources; the build files and the README do not count.
    // The includes are Low.cpp to Low.h, High.h to Low.h and High.cpp to High.h.
    EXPECT_EQ(out.str(), "bc-layercheck: 2 targets in 2 layers, 4 files, 3 includes: no violations\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(LayerCheckTest, WrongWayIncludeInASourceFile) {
    TwoLayers();
    Write("low/Low.cpp", "#include \"low/Low.h\"\n#include \"high/High.h\"\n");
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(out.str(),
              "low/Low.cpp:2: includes high/High.h (bc_high, layer high), but bc_low (layer low) does not "
              "depend on bc_high\n"
              "bc-layercheck: 1 violation\n");
}

TEST_F(LayerCheckTest, WrongWayIncludeInAHeaderOnlyHeaderNobodyIncludes) {
    TwoLayers();
    // No source includes this header and its folder has neither a source nor a build file. The
    // check must therefore walk the tree instead of following includes, and take the library from
    // the folder above, low/.
    Write("low/detail/Inline.h", "#pragma once\n\n#include \"high/High.h\"\n");
    ASSERT_EQ(Run(), 1);
    EXPECT_THAT(Violations(),
                ElementsAre("low/detail/Inline.h:3: includes high/High.h (bc_high, layer high), but "
                            "bc_low (layer low) does not depend on bc_high"));
}

TEST_F(LayerCheckTest, AHeaderOnlyHeaderNeedsADependencyOnItsFoldersLibrary) {
    TwoLayers();
    Write("side/CMakeLists.txt", "");
    Write("side/Side.cpp", "");
    // No Only.cpp exists, so the header goes to bc_side, the library whose source lies in the same
    // folder.
    Write("side/Only.h", "#pragma once\n");
    Write("high/High.cpp", "#include \"high/High.h\"\n#include \"side/Only.h\"\n");
    Readme("<!-- layers -->\n```\nhigh/\nlow/ side/\n```\n<!-- /layers -->\n");
    // Everything both runs share. The links record is left out, because it is the one thing that
    // differs between them.
    const std::string layers = R"(
        layer low low side
        layer high high
        target bc_low STATIC_LIBRARY low
        sources bc_low low/Low.cpp
        target bc_side STATIC_LIBRARY side
        sources bc_side side/Side.cpp
        target bc_high STATIC_LIBRARY high
        sources bc_high high/High.cpp
        public bc_high bc_low)";
    // The raw string ends without a line break, so the added record brings its own; otherwise it
    // would run into the last field of the public record.
    Graph(layers + "\nlinks bc_high bc_low");
    ASSERT_EQ(Run(), 1);
    EXPECT_THAT(Violations(),
                ElementsAre("high/High.cpp:2: includes side/Only.h (bc_side, layer low), but bc_high "
                            "(layer high) does not depend on bc_side"));

    // With bc_side among the links the same include is allowed.
    Graph(layers + "\nlinks bc_high bc_low bc_side");
    EXPECT_EQ(Run(), 0) << out.str();
}

// bc_top includes base/Base.h; whether it may depends on how the
// dependencies between the four libraries pass it on.
struct VisibilityCase {
    const char* name;
    // Graph records with blanks between the fields, one to a line, added after the records that
    // all cases share.
    const char* records;
    // Otherwise the one message expected, in full.
    const char* violation; // "" when the include is allowed
};

// gtest names the case in its messages.
void PrintTo(const VisibilityCase& c, std::ostream* os) {
    *os << c.name;
}

// LayerCheckTest is a plain fixture; WithParamInterface adds GetParam() to it without a second
// copy of the helpers.
class LayerCheckVisibilityTest : public LayerCheckTest,
                                 public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(LayerCheckVisibilityTest, FollowsPublicDependenciesOnly) {
    // All four folders are in one layer, so the order of layers cannot cause a violation and the
    // result depends on the dependencies alone.
    for (const char* folder : {"base", "link", "mid", "top"})
        Write(std::string(folder) + "/CMakeLists.txt", "");
    Write("base/Base.h", "#pragma once\n");
    Write("base/Base.cpp", "");
    Write("link/Link.cpp", "");
    Write("mid/Mid.cpp", "");
    // The only include in the tree, so a case has one violation or none.
    Write("top/Top.cpp", "#include \"base/Base.h\"\n");
    Readme("<!-- layers -->\n```\nbase/ link/ mid/ top/   one layer\n```\n<!-- /layers -->\n");
    // The shared part ends in a line break and blanks, so the case's first record starts on a line
    // of its own.
    Graph(std::string(R"(
        layer one base link mid top
        target bc_base STATIC_LIBRARY base
        sources bc_base base/Base.cpp
        target bc_link STATIC_LIBRARY link
        sources bc_link link/Link.cpp
        target bc_mid STATIC_LIBRARY mid
        sources bc_mid mid/Mid.cpp
        target bc_top STATIC_LIBRARY top
        sources bc_top top/Top.cpp
        )") +
          GetParam().records);
    // Wrapped in a string because comparing two const char* would compare addresses, not text.
    if (std::string(GetParam().violation).empty()) {
        EXPECT_EQ(Run(), 0) << out.str() << err.str();
    } else {
        ASSERT_EQ(Run(), 1) << err.str();
        EXPECT_THAT(Violations(), ElementsAre(GetParam().violation));
    }
}

// A target sees what it names itself, in links or in public, and from there on only what each step
// names in public. TwoPublicSteps passes since bc_mid hands on bc_link and bc_link hands on
// bc_base. PublicThenPrivate lacks the last public record and fails. Its message names bc_mid, the
// direct dependency of bc_top, though the step that is not public is the one from bc_link.
// Unrelated has no path to bc_base, so its message ends without a hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckVisibilityTest,
    ::testing::Values(
        VisibilityCase{"Direct", "links bc_top bc_base", ""},
        VisibilityCase{"PublicOfADependency",
                       "links bc_top bc_mid\nlinks bc_mid bc_base\npublic bc_mid bc_base", ""},
        VisibilityCase{"InterfaceOfADependency", "links bc_top bc_mid\npublic bc_mid bc_base", ""},
        VisibilityCase{"TwoPublicSteps",
                       "links bc_top bc_mid\nlinks bc_mid bc_link\npublic bc_mid bc_link\n"
                       "links bc_link bc_base\npublic bc_link bc_base",
                       ""},
        VisibilityCase{"OwnPublicDependency", "public bc_top bc_base", ""},
        VisibilityCase{
            "PrivateOfADependency", "links bc_top bc_mid\nlinks bc_mid bc_base",
            "top/Top.cpp:1: includes base/Base.h (bc_base, layer one), but bc_top (layer one) does not "
            "depend on bc_base (it reaches it only through bc_mid, which does not pass it on)"},
        VisibilityCase{
            "PublicThenPrivate",
            "links bc_top bc_mid\nlinks bc_mid bc_link\npublic bc_mid bc_link\nlinks bc_link bc_base",
            "top/Top.cpp:1: includes base/Base.h (bc_base, layer one), but bc_top (layer one) does not "
            "depend on bc_base (it reaches it only through bc_mid, which does not pass it on)"},
        VisibilityCase{
            "Unrelated", "links bc_top bc_mid",
            "top/Top.cpp:1: includes base/Base.h (bc_base, layer one), but bc_top (layer one) does not "
            "depend on bc_base"}),
    [](const ::testing::TestParamInfo<VisibilityCase>& param) { return std::string(param.param.name); });

TEST_F(LayerCheckTest, HeadersBelongToTheLibraryOfTheirSourceOrOfTheirFolder) {
    Write("pair/CMakeLists.txt", "");
    Write("pair/One.cpp", "");
    Write("pair/Two.cpp", "#include \"pair/Two.h\"\n");
    // Has a source of the same name beside it, which makes it bc_two's although bc_one has a
    // source in the folder too.
    Write("pair/Two.h", "#pragma once\n");
    // No source of this name exists and the folder holds sources of both libraries, so a
    // dependency on either one is enough to include it.
    Write("pair/Shared.h", "#pragma once\n");
    Write("pair/deep/Deep.cpp", "");
    Write("pair/deep/Deep.h", "#pragma once\n");
    // Has no source of its own name, but the only source in pair/deep is bc_two's, so the header
    // is as well.
    Write("pair/deep/Inline.h", "#pragma once\n");
    // This folder has no source at all, so the folder above decides and the header is treated like
    // pair/Shared.h.
    Write("pair/more/Loose.h", "#pragma once\n");
    Write("user/CMakeLists.txt", "");
    Write("user/User.cpp", "#include \"pair/Two.h\"\n"
                           "#include \"pair/Shared.h\"\n"
                           "#include \"pair/deep/Deep.h\"\n"
                           "#include \"pair/deep/Inline.h\"\n"
                           "#include \"pair/more/Loose.h\"\n");
    Write("app/CMakeLists.txt", "");
    Readme("<!-- layers -->\n```\npair/ user/\n```\n<!-- /layers -->\n");
    // The executable compiles a file of bc_two as well, and comes first;
    // the file still is bc_two's.
    Graph(R"(
        layer one pair user
        target extra EXECUTABLE app
        sources extra pair/Two.cpp
        links extra bc_two
        target bc_one STATIC_LIBRARY pair
        sources bc_one pair/One.cpp
        target bc_two STATIC_LIBRARY pair
        sources bc_two pair/Two.cpp pair/deep/Deep.cpp
        target bc_user STATIC_LIBRARY user
        sources bc_user user/User.cpp
        links bc_user bc_one)");
    ASSERT_EQ(Run(), 1) << err.str();
    EXPECT_THAT(
        Violations(),
        ElementsAre("user/User.cpp:1: includes pair/Two.h (bc_two, layer one), but bc_user (layer one) does "
                    "not depend on bc_two",
                    "user/User.cpp:3: includes pair/deep/Deep.h (bc_two, layer one), but bc_user (layer one) "
                    "does not depend on bc_two",
                    "user/User.cpp:4: includes pair/deep/Inline.h (bc_two, layer one), but bc_user (layer "
                    "one) does not depend on bc_two"));
}

TEST_F(LayerCheckTest, FilesOfNoTargetAreVisibleInTheirFolderTreeAndIncludeForTheirIncluder) {
    TwoLayers();
    Write("tests/CMakeLists.txt", "");
    // Belongs to no target. The nearest build file above it is in tests/, so everything under
    // tests/ may include it, tests/a among them.
    Write("tests/support/Support.h", "#pragma once\n#include \"high/High.h\"\n");
    Write("tests/a/CMakeLists.txt", "");
    Write("tests/a/Local.h", "#pragma once\n#include \"low/Low.h\"\n");
    // "Local.h" is found next to the including file, not from the root of the tree.
    Write("tests/a/ATest.cpp", "#include \"tests/support/Support.h\"\n"
                               "#include \"tests/b/Helper.h\"\n"
                               "#include \"Local.h\"\n");
    // A build file of its own makes tests/b a separate folder tree, so Helper.h is hidden from
    // tests/a.
    Write("tests/b/CMakeLists.txt", "");
    Write("tests/b/Helper.h", "#pragma once\n");
    const std::string graph = R"(
        layer low low
        layer high high
        target bc_low STATIC_LIBRARY low
        sources bc_low low/Low.cpp
        target bc_high STATIC_LIBRARY high
        sources bc_high high/High.cpp
        links bc_high bc_low
        public bc_high bc_low
        target t_a EXECUTABLE tests/a
        sources t_a tests/a/ATest.cpp)";
    // With bc_low alone, the include in Local.h is covered. The one in Support.h is not: the
    // header has no library, so it is charged to t_a, whose source includes it, and the message
    // names both.
    Graph(graph + "\nlinks t_a bc_low");
    ASSERT_EQ(Run(), 1) << err.str();
    EXPECT_THAT(
        Violations(),
        ElementsAre("tests/support/Support.h:2: includes high/High.h (bc_high, layer high), but t_a (no "
                    "layer), which includes tests/support/Support.h from tests/a/ATest.cpp, does not depend "
                    "on bc_high",
                    "tests/a/ATest.cpp:2: includes tests/b/Helper.h, which belongs to no target and is "
                    "visible only under tests/b/"));

    // Now t_a links only bc_high. Local.h may still include low/Low.h, because bc_high passes
    // bc_low on through its public record.
    Write("tests/a/ATest.cpp", "#include \"tests/support/Support.h\"\n#include \"Local.h\"\n");
    Graph(graph + "\nlinks t_a bc_high");
    EXPECT_EQ(Run(), 0) << out.str();
}

TEST_F(LayerCheckTest, IncludesThatNameNoFileOfTheTreeAreNotChecked) {
    TwoLayers();
    // Lands in dir, beside the tree. Seen from low/, "../../Elsewhere.h" leads exactly there, so
    // the file exists but is outside the root.
    Write("../Elsewhere.h", "");
    // Only the first line counts. The others are an include in angle brackets, a file that does
    // not exist, one outside the tree, a comment and a string.
    Write("low/Low.cpp", "#include \"low/Low.h\"\n"
                         "#include <high/High.h>\n"
                         "#include \"app/Version.h\"\n"
                         "#include \"../../Elsewhere.h\"\n"
                         "// #include \"high/High.h\"\n"
                         "const char* text = \"#include \\\"high/High.h\\\"\";\n");
    EXPECT_EQ(Run(), 0) << out.str();
    // Still 3, as in the unchanged tree: the additions are left out of the count and not just out
    // of the violations.
    EXPECT_THAT(out.str(), HasSubstr(", 3 includes:"));
}

TEST_F(LayerCheckTest, DependencyOnAHigherLayerOrOnNoLayer) {
    TwoLayers();
    // Takes the include of low/Low.h out. bc_high has no links in the graph below, so it would be
    // a violation of its own and blur the result.
    Write("high/High.h", "#pragma once\n");
    Write("low/extra/CMakeLists.txt", "");
    Write("low/extra/Extra.cpp", "");
    Write("low/top/CMakeLists.txt", "");
    Write("low/top/Top.cpp", "");
    Write("tests/CMakeLists.txt", "");
    Write("tests/Helper.cpp", "");
    Readme("<!-- layers -->\n```\nhigh/ low/top/\nlow/\n```\n<!-- /layers -->\n");
    // low/extra lies in layer low; low/top is a layer folder of its own
    // inside it, of layer high.
    Graph(R"(
        layer low low
        layer high high low/top
        target t_helper STATIC_LIBRARY tests
        sources t_helper tests/Helper.cpp
        target bc_low STATIC_LIBRARY low
        sources bc_low low/Low.cpp
        links bc_low bc_high t_helper
        target bc_extra STATIC_LIBRARY low/extra
        sources bc_extra low/extra/Extra.cpp
        links bc_extra bc_low
        public bc_extra bc_low_top
        target bc_low_top STATIC_LIBRARY low/top
        sources bc_low_top low/top/Top.cpp
        links bc_low_top bc_high
        target bc_high STATIC_LIBRARY high
        sources bc_high high/High.cpp
        links t_helper bc_high)");
    ASSERT_EQ(Run(), 1) << err.str();
    // The dependency of bc_extra on bc_low_top comes from a public record, which is held to the
    // order of layers just as links are.
    EXPECT_THAT(
        Violations(),
        ElementsAre("low/CMakeLists.txt: bc_low (layer low) links bc_high (layer high), which is above it",
                    "low/CMakeLists.txt: bc_low (layer low) links t_helper (no layer), which is outside the "
                    "layers",
                    "low/extra/CMakeLists.txt: bc_extra (layer low) links bc_low_top (layer high), which is "
                    "above it"));
}

TEST_F(LayerCheckTest, CycleIsNamedFromItsFirstTargetByName) {
    TwoLayers();
    Write("tests/CMakeLists.txt", "");
    Write("tests/Tests.cpp", "");
    // t_c is declared first, yet the cycle is to be named from t_a, the first by name. Its step
    // from t_b to t_c is a public record, so both kinds count. t_d leads into the cycle without
    // being part of it and must not be named.
    const std::string graph = R"(
        layer low low
        layer high high
        target bc_low STATIC_LIBRARY low
        sources bc_low low/Low.cpp
        target bc_high STATIC_LIBRARY high
        sources bc_high high/High.cpp
        links bc_high bc_low
        public bc_high bc_low
        target t_c STATIC_LIBRARY tests
        links t_c t_a
        target t_a STATIC_LIBRARY tests
        links t_a t_b bc_low
        target t_b STATIC_LIBRARY tests
        public t_b t_c
        target t_d EXECUTABLE tests
        sources t_d tests/Tests.cpp
        links t_d t_a)";
    Graph(graph);
    ASSERT_EQ(Run(), 1) << err.str();
    EXPECT_THAT(Violations(),
                ElementsAre("tests/CMakeLists.txt: dependency cycle: t_a -> t_b -> t_c -> t_a"));

    // A cycle is listed by its whole chain, written as in the message.
    EXPECT_EQ(Run({"--known", Known("t_a -> t_b -> t_c -> t_a\n")}), 0) << out.str();

    // A target that depends on itself is a cycle of one. The known list is not passed this time,
    // so the first cycle is reported again.
    Graph(graph + "\ntarget t_e STATIC_LIBRARY tests\nlinks t_e t_e");
    ASSERT_EQ(Run(), 1) << err.str();
    EXPECT_THAT(Violations(), ElementsAre("tests/CMakeLists.txt: dependency cycle: t_a -> t_b -> t_c -> t_a",
                                          "tests/CMakeLists.txt: dependency cycle: t_e -> t_e"));
}

TEST_F(LayerCheckTest, KnownViolationsAreAllowedUntilTheyAreGone) {
    TwoLayers();
    Write("low/Low.cpp", "#include \"low/Low.h\"\n#include \"high/High.h\"\n");
    const std::string known = Known("# being moved\n\nlow/Low.cpp->high/High.h\n");
    ASSERT_EQ(Run({"--known", known}), 0) << out.str();
    // The includes are the 3 of the unchanged tree and the one added to low/Low.cpp. A known
    // violation is counted in the last line but not listed.
    EXPECT_EQ(out.str(),
              "bc-layercheck: 2 targets in 2 layers, 4 files, 4 includes: no new violations (1 known, "
              "listed in " +
                  known + ")\n");

    // A new one is still reported.
    Write("low/Other.h", "#include \"high/High.h\"\n");
    // Only the new include is listed; the one in low/Low.cpp stays covered by its entry.
    ASSERT_EQ(Run({"--known", known}), 1);
    EXPECT_THAT(Violations(),
                ElementsAre("low/Other.h:1: includes high/High.h (bc_high, layer high), but bc_low "
                            "(layer low) does not depend on bc_high"));
    std::filesystem::remove(root / "low/Other.h");

    // Fixed: the entry is stale.
    Write("low/Low.cpp", "#include \"low/Low.h\"\n");
    // A stale entry alone gives status 1, even with 0 violations, so the list cannot keep entries
    // that no longer apply. The message gives the entry's line and writes the arrow with blanks
    // around it.
    ASSERT_EQ(Run({"--known", known}), 1);
    EXPECT_EQ(out.str(), known +
                             ":3: 'low/Low.cpp -> high/High.h' no longer occurs; take it off the list\n"
                             "bc-layercheck: 0 violations, 1 stale entry in " +
                             known + "\n");
}

// A three-layer graph without targets; each case is the README's diagram.
struct DiagramCase {
    const char* name;
    const char* readme; // after a first line "# Fixture" and a blank line
    // The expected messages in order; an empty list means that the diagram matches.
    std::vector<std::string> violations;
};

void PrintTo(const DiagramCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets a tree with nothing but a README in it.
class LayerCheckDiagramTest : public LayerCheckTest, public ::testing::WithParamInterface<DiagramCase> {};

TEST_P(LayerCheckDiagramTest, ComparesTheFoldersOfEachLine) {
    Readme(GetParam().readme);
    // Layers are listed from the bottom up, while the diagram shows the top one first: app is 1
    // from the top, engine 2 and json 3. The layer folders do not exist in the tree, which is no
    // error as long as no target names them.
    Graph(R"(
        layer json framework/json
        layer engine engine/core engine/ui
        layer app app)");
    if (GetParam().violations.empty()) {
        EXPECT_EQ(Run(), 0) << out.str() << err.str();
        EXPECT_EQ(out.str(), "bc-layercheck: 0 targets in 3 layers, 0 files, 0 includes: no violations\n");
    } else {
        ASSERT_EQ(Run(), 1) << err.str();
        EXPECT_EQ(Violations(), GetParam().violations);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckDiagramTest,
    ::testing::Values(
        DiagramCase{"Matches",
                    "<!-- layers -->\n```text\n"
                    "app/                     the executable\n"
                    "engine/core/ engine/ui/  the engine\n\n"
                    "framework/json/          the document model\n"
                    "```\n<!-- /layers -->\nMore text.\n",
                    {}},
        DiagramCase{"ContinuationLines",
                    "<!-- layers -->\n```\n"
                    "app/\n"
                    "engine/core/\n"
                    "  engine/ui/             the engine, on a line\n"
                    "                         of its own\n"
                    "framework/json/          the document model\n"
                    "```\n<!-- /layers -->\n",
                    {}},
        DiagramCase{
            "FoldersOutOfOrder",
            "<!-- layers -->\n```\napp/\nengine/ui/ engine/core/\nframework/json/\n```\n<!-- /layers -->\n",
            {"README.md:6: the diagram shows engine/ui/ engine/core/ where layer engine (engine/core/ "
             "engine/ui/) belongs, 2 from the top"}},
        DiagramCase{
            "LayersSwapped",
            "<!-- layers -->\n```\nframework/json/\nengine/core/ engine/ui/\napp/\n```\n<!-- /layers -->\n",
            {"README.md:5: the diagram shows layer json (framework/json/) out of place: it is 3 from the top",
             "README.md:7: the diagram shows layer app (app/) out of place: it is 1 from the top"}},
        DiagramCase{
            "LayerMissing",
            "<!-- layers -->\n```\napp/\nframework/json/\n```\n<!-- /layers -->\n",
            {"README.md:6: the diagram lacks layer engine (engine/core/ engine/ui/), 2 from the top"}},
        DiagramCase{"BottomLayerMissing",
                    "<!-- layers -->\n```\napp/\nengine/core/ engine/ui/\n```\n<!-- /layers -->\n",
                    {"README.md:7: the diagram lacks layer json (framework/json/), 3 from the top"}},
        DiagramCase{"ExtraLine",
                    "<!-- layers -->\n```\ntools/\napp/\nengine/core/ engine/ui/\nframework/json/\n```\n"
                    "<!-- /layers -->\n",
                    {"README.md:5: the diagram shows tools/, which is no layer of BC_LAYERS"}},
        DiagramCase{"LineWithoutFolders",
                    "<!-- layers -->\n```\napp   the executable\n```\n<!-- /layers -->\n",
                    {"README.md:5: a diagram line starts with its layer's folders, each ending in '/'"}},
        DiagramCase{
            "NotFenced",
            "<!-- layers -->\napp/\nengine/core/ engine/ui/\nframework/json/\n<!-- /layers -->\n",
            {"README.md:3: the layer diagram must be a fenced block (``` lines) up to <!-- /layers -->"}},
        DiagramCase{"NoClosingMarker",
                    "<!-- layers -->\n```\napp/\n```\n",
                    {"README.md: no layer diagram (a fenced block between a line <!-- layers --> and a line "
                     "<!-- /layers -->)"}},
        DiagramCase{"NoDiagram",
                    "Just text.\n",
                    {"README.md: no layer diagram (a fenced block between a line <!-- layers --> and a line "
                     "<!-- /layers -->)"}}),
    [](const ::testing::TestParamInfo<DiagramCase>& param) { return std::string(param.param.name); });

// Inputs the check cannot work with: exit status 2 and a message saying why.
struct BadInputCase {
    const char* name;
    std::vector<std::string> args; // {graph} and {root} stand for the fixture's
    // Goes to GraphText, so tabs and the format record have to be spelled out.
    const char* graph;             // the graph file as written
    const char* known;             // a known-violations list passed with --known, if not ""
    // A part of the message; paths that differ from run to run are left out of it.
    const char* message;
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerCheckBadInputTest : public LayerCheckTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(LayerCheckBadInputTest, ExitsWithTwo) {
    // Starts from a tree and a README that pass, then replaces the graph file, so that the case's
    // own input is what gets refused.
    TwoLayers();
    GraphText(GetParam().graph);
    std::vector<std::string> args;
    // A copy, because the placeholders are replaced in it. Only a whole argument is replaced:
    // "{root}/none.txt" stays as it is and so names a file that does not exist.
    for (std::string arg : GetParam().args) {
        if (arg == "{graph}") arg = GraphFile();
        if (arg == "{root}") arg = root.string();
        args.push_back(arg);
    }
    if (std::string(GetParam().known) != "") {
        // Both go to the front, the file first and then the option before it, which gives --known,
        // file, graph, root.
        args.insert(args.begin(), Known(GetParam().known));
        args.insert(args.begin(), "--known");
    }
    // Tied to the name of the case: renaming it in the table means renaming it here, or the README
    // stays in place.
    if (std::string(GetParam().name) == "NoReadme") std::filesystem::remove(root / "README.md");
    out.str("");
    err.str("");
    // Called directly, because Run() adds the graph file and the root, which the cases about
    // missing arguments have to do without.
    EXPECT_EQ(RunLayerCheck(args, out, err), 2) << out.str();
    EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
    // With status 2 the message goes to err alone, and no count is printed.
    EXPECT_EQ(out.str(), "");
}

// Fits the tree of TwoLayers, for the cases where the arguments, the README or the known list are
// at fault and the graph must not be.
constexpr const char* GOOD_GRAPH = "format\t1\nlayer\tlow\tlow\nlayer\thigh\thigh\n"
                                   "target\tbc_low\tSTATIC_LIBRARY\tlow\nsources\tbc_low\tlow/Low.cpp\n"
                                   "target\tbc_high\tSTATIC_LIBRARY\thigh\nsources\tbc_high\thigh/High.cpp\n"
                                   "links\tbc_high\tbc_low\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckBadInputTest,
    ::testing::Values(
        BadInputCase{"NoArguments", {}, GOOD_GRAPH, "", "needs a graph file and the source root"},
        BadInputCase{"OneArgument", {"{graph}"}, GOOD_GRAPH, "", "needs a graph file and the source root"},
        BadInputCase{
            "UnknownOption", {"--fast", "{graph}", "{root}"}, GOOD_GRAPH, "", "unknown option '--fast'"},
        BadInputCase{
            "KnownWithoutFile", {"{graph}", "{root}", "--known"}, GOOD_GRAPH, "", "--known needs a file"},
        BadInputCase{"GraphMissing", {"{root}/none.txt", "{root}"}, GOOD_GRAPH, "", "cannot read "},
        BadInputCase{"RootIsAFile", {"{graph}", "{graph}"}, GOOD_GRAPH, "", "is not a folder"},
        BadInputCase{"NoFormat",
                     {"{graph}", "{root}"},
                     "layer\tlow\tlow\n",
                     "",
                     "graph.txt:1: the first record must be 'format'"},
        BadInputCase{"EmptyGraph", {"{graph}", "{root}"}, "# nothing\n", "", "no 'format' record"},
        BadInputCase{"LaterFormat", {"{graph}", "{root}"}, "format\t2\n", "", "graph.txt:1: unknown format"},
        BadInputCase{"UnknownRecord",
                     {"{graph}", "{root}"},
                     "format\t1\nlayers\tlow\n",
                     "",
                     "graph.txt:2: unknown record 'layers'"},
        BadInputCase{"FolderInTwoLayers",
                     {"{graph}", "{root}"},
                     "format\t1\nlayer\ta\tx\nlayer\tb\ty\tx\n",
                     "",
                     "graph.txt:3: folder x is in layer a and in layer b"},
        BadInputCase{"LayerTwice",
                     {"{graph}", "{root}"},
                     "format\t1\nlayer\ta\tx\nlayer\ta\ty\n",
                     "",
                     "graph.txt:3: layer 'a' appears twice"},
        BadInputCase{"ShortTargetRecord",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\n",
                     "",
                     "graph.txt:2: a target record is: target NAME TYPE FOLDER"},
        BadInputCase{"TargetTwice",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\tlow\ntarget\tbc\tEXECUTABLE\thigh\n",
                     "",
                     "graph.txt:3: target bc appears twice"},
        BadInputCase{"UndeclaredTarget",
                     {"{graph}", "{root}"},
                     "format\t1\nsources\tbc\tlow/Low.cpp\n",
                     "",
                     "graph.txt:2: 'sources' names bc, which no target record declared"},
        BadInputCase{"SecondLinksRecord",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\tlow\nlinks\tbc\nlinks\tbc\n",
                     "",
                     "graph.txt:4: a second 'links' record for bc"},
        BadInputCase{"UnknownDependency",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\tlow\npublic\tbc\tpthread\n",
                     "",
                     "graph.txt:3: bc depends on pthread, which is not a target here"},
        BadInputCase{"PathLeavesTheRoot",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\tlow\nsources\tbc\tlow/../../a.cpp\n",
                     "",
                     "graph.txt:3: 'low/../../a.cpp' is not a path relative to the source root"},
        BadInputCase{"AbsoluteFolder",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\t/low\n",
                     "",
                     "graph.txt:2: '/low' is not a folder relative to the source root"},
        BadInputCase{"SourceGone",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tSTATIC_LIBRARY\tlow\nsources\tbc\tlow/Gone.cpp\n",
                     "",
                     "source low/Gone.cpp of bc is not in the source tree"},
        BadInputCase{"FolderGone",
                     {"{graph}", "{root}"},
                     "format\t1\ntarget\tbc\tEXECUTABLE\tgone\n",
                     "",
                     "folder gone of bc is not in the source tree"},
        BadInputCase{"NoReadme", {"{graph}", "{root}"}, GOOD_GRAPH, "", "README.md"},
        BadInputCase{"KnownLineWithoutArrow",
                     {"{graph}", "{root}"},
                     GOOD_GRAPH,
                     "# list\nlow/Low.cpp\n",
                     "known.txt:2: expected 'INCLUDER -> INCLUDED' or 'TARGET -> TARGET'"},
        BadInputCase{"KnownLineWithAnEmptySide",
                     {"{graph}", "{root}"},
                     GOOD_GRAPH,
                     "low/Low.cpp ->\n",
                     "known.txt:1: expected"},
        BadInputCase{"KnownLineTwice",
                     {"{graph}", "{root}"},
                     GOOD_GRAPH,
                     "a -> b\na->b\n",
                     "known.txt:2: 'a -> b' is listed twice"}),
    [](const ::testing::TestParamInfo<BadInputCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace bc::layercheck::test
