/*
 * Runs the bundle tool's pack, list and name commands and checks their exit status, output and
 * error text. Most tests call RunBundleTool in-process through the fixture's Run, with input files
 * made by Write in a scratch directory; the last one starts the built executable through a shell.
 * Packed bundles are read back with the list command and also with AssetBundle.
 */
#include "tools/bundle/BundleTool.h"

#include "engine/io/Resources.h"
#include "framework/res/AssetBundle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bc::test {
namespace {

using ::testing::HasSubstr;

class BundleToolTest : public ::testing::Test {
protected:
    BundleToolTest() {
        // The test name and process id keep tests running side by side in separate directories.
        dir = std::filesystem::temp_directory_path() /
              ("bc-bundle-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        // Process ids are reused, so a directory left by an earlier run could have the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~BundleToolTest() override { std::filesystem::remove_all(dir); }

    // Returns the full path as text, so a call can stand directly in an argument list. Parent
    // folders are made for names such as "en/UIPrefabText.json".
    std::string Write(const std::string& name, const std::string& data) {
        const std::filesystem::path file = dir / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << data;
        return file.string();
    }

    // Both streams are emptied first, so out and err hold the text of the latest run only.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunBundleTool(args, out, err);
    }

    std::filesystem::path dir;
    std::ostringstream out, err;
};

TEST_F(BundleToolTest, PackThenListRoundTrips) {
    const std::string table = Write("en/UIPrefabText.json", R"({"Play":"Spielen"})");
    const std::string bun = Write("Bun.svg", "<svg/>");
    const std::string win = Write("Win.wav", "RIFF");
    const std::string scene = Write("Level.json", R"({"objects":[]})");
    const std::string bundle = (dir / "patch").string();
    // --name and --kind apply to the file that follows them. Without --name an asset takes the
    // file's name without folder and extension; without --kind the extension decides, which would
    // make Level.json a text asset like the table.
    ASSERT_EQ(Run({"pack", bundle, table, bun, "--name", "Sounds/Win", win, "--kind", "scene", scene}), 0)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("packed 4 assets"));

    ASSERT_EQ(Run({"list", bundle}), 0) << err.str();
    // The columns are kind, format, size in bytes and asset name, in the order the files were
    // given.
    EXPECT_EQ(out.str(), "text\tjson\t18\tUIPrefabText\n"
                         "sprite\tsvg\t6\tBun\n"
                         "audio\twav\t4\tSounds/Win\n"
                         "scene\tjson\t14\tLevel\n");

    std::string error;
    const std::optional<AssetBundle> read = AssetBundle::Open(bundle, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Find("UIPrefabText", ResourceType::TextAsset)->data, R"({"Play":"Spielen"})");
}

TEST_F(BundleToolTest, ListRefusesAMalformedBundle) {
    const std::string bundle = (dir / "patch").string();
    ASSERT_EQ(Run({"pack", bundle, Write("a.txt", "hello")}), 0) << err.str();
    std::string bytes = *Resources::ReadFile(bundle);
    // One byte less is enough to be refused, and the error names the checksum, unlike the junk
    // file below, which fails on its magic.
    bytes.pop_back();
    Write("cut", bytes);
    EXPECT_EQ(Run({"list", (dir / "cut").string()}), 1);
    EXPECT_THAT(err.str(), HasSubstr("checksum"));
    EXPECT_EQ(Run({"list", Write("junk", "not a bundle at all")}), 1);
    EXPECT_THAT(err.str(), HasSubstr("bad magic"));
    EXPECT_EQ(Run({"list", (dir / "missing").string()}), 1);
}

TEST_F(BundleToolTest, PackRefusesBadInputAndLeavesNoOutput) {
    const std::string bundle = (dir / "patch").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const std::string text = Write("a.txt", "x");
    // Status 2 stands for a command line that can't be carried out as written, including a file
    // whose extension gives no kind; status 1 is for input refused during packing. The same file
    // given twice clashes because both assets would be named "a".
    const std::vector<Case> cases = {
        {{"pack", bundle, "--name", "../escape", text}, 1, "safe relative path"},
        {{"pack", bundle, "--kind", "sprite", text}, 1, "cannot have the format"},
        {{"pack", bundle, text, text}, 1, "two text assets"},
        {{"pack", bundle, Write("tool.exe", "MZ")}, 2, "give --kind"},
        {{"pack", bundle, (dir / "missing.txt").string()}, 1, "cannot read"},
        {{"pack", bundle, "--kind", "movie", text}, 2, "unknown kind"},
        {{"pack", bundle, text, "--name"}, 2, "needs a value"},
        {{"pack", bundle, text, "--name", "x"}, 2, "without a file"},
        {{"pack", bundle}, 2, "at least one file"},
        {{"frobnicate"}, 2, "unknown command"},
        {{}, 2, "no command"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.message;
        EXPECT_THAT(err.str(), HasSubstr(c.message));
        // The cases share one output path, so a bundle left by one case would also fail the later
        // ones.
        EXPECT_FALSE(std::filesystem::exists(bundle)) << c.message;
    }
}

TEST_F(BundleToolTest, NamePrintsTheDownloadFileName) {
    ASSERT_EQ(Run({"name", "en/UIPrefabText"}), 0);
    // The slash of an asset name is written as "_!_", which makes the result a single file name.
    EXPECT_EQ(out.str(), "en_!_UIPrefabText\n");
    EXPECT_EQ(Run({"name", "../x"}), 2);
}

TEST_F(BundleToolTest, TheExecutableRunsTheTool) {
    const std::string bundle = (dir / "patch").string();
    const std::string file = Write("Hello.txt", "hi");
    // The quotes keep each path one shell argument, and "&&" runs list only if pack succeeded, so
    // the final status covers both.
    const std::string command = std::string(BC_BUNDLE_EXE) + " pack '" + bundle + "' '" + file + "' && " +
                                BC_BUNDLE_EXE + " list '" + bundle + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code; WEXITSTATUS has a meaning only after
    // WIFEXITED holds.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_THAT(output, HasSubstr("text\ttxt\t2\tHello\n"));
}

} // namespace
} // namespace bc::test
