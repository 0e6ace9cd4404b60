/*
 * Checks where data and assets are looked for and which relative paths are accepted beneath a
 * folder. The directories are static settings and the defaults come from environment variables, so
 * what one test sets is still there for the next in the same process. Tests that depend on the
 * assets directory therefore clear it themselves.
 */
#include "engine/io/Paths.h"

#include "engine/core/World.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace bc {
namespace {

// XDG_DATA_HOME wins over HOME, and an empty value counts the same as an unset one; otherwise the
// result would be a path without a base.
TEST(PathsTest, DefaultDataDirectoryFollowsXdgThenHome) {
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/chef", 1);
    EXPECT_EQ(Paths::DefaultDataDirectory(), std::filesystem::path("/xdg/data/burger-counter"));
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Paths::DefaultDataDirectory(), std::filesystem::path("/home/chef/.local/share/burger-counter"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::DefaultDataDirectory(), std::filesystem::path("/home/chef/.local/share/burger-counter"));
}

TEST(PathsTest, TheDownloadDirectoryIsUpdateInTheDataDirectory) {
    test::TempDir dir;
    ASSERT_TRUE(Paths::SetDataDirectory(dir.path() / "data"));
    EXPECT_EQ(Paths::dataDirectory(), dir.path() / "data");
    EXPECT_EQ(Paths::downloadDirectory(), dir.path() / "data" / "Update");
    // Setting the data directory also creates it and the Update folder in it; neither existed in
    // the new temporary folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "Update"));
}

TEST(PathsTest, SettingADataDirectoryThatCannotBeMadeFails) {
    test::TempDir dir;
    // A plain file stands where a parent folder is needed, so no folder can be made below it. The
    // stream is a temporary and is closed by the end of this statement.
    std::ofstream(dir.path() / "file") << "x";
    EXPECT_FALSE(Paths::SetDataDirectory(dir.path() / "file" / "sub"));
}

TEST(PathsTest, AssetsDirectoryFallsBackToTheWorlds) {
    Paths::SetAssetsDirectory({}); // whatever an earlier test in this process set
    World world(WorldOptions{"/packaged/assets"});
    EXPECT_EQ(Paths::assetsDirectory(), std::filesystem::path("/packaged/assets"));
    EXPECT_EQ(Paths::streamingAssetsDirectory(), std::filesystem::path("/packaged/assets/StreamingAssets"));
    Paths::SetAssetsDirectory("/elsewhere");
    EXPECT_EQ(Paths::assetsDirectory(), std::filesystem::path("/elsewhere"));
    // Cleared again so that the setting does not reach later tests.
    Paths::SetAssetsDirectory({});
}

// The setting is made before the world exists here, so clearing it has to bring out the world's
// own folder rather than an earlier state with none.
TEST(PathsTest, ClearingTheAssetsDirectoryGoesBackToTheWorldsNotToNone) {
    Paths::SetAssetsDirectory("/elsewhere");
    World world(WorldOptions{"/packaged/assets"});
    Paths::SetAssetsDirectory({});
    EXPECT_EQ(Paths::assetsDirectory(), std::filesystem::path("/packaged/assets"));
    EXPECT_EQ(Paths::streamingAssetsDirectory(), std::filesystem::path("/packaged/assets/StreamingAssets"));
}

struct PathCase {
    const char* path;
    bool safe;
};

// GoogleTest finds this function by its name and the argument's type, and uses it to show the path
// in its output instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class RelativePathTest : public ::testing::TestWithParam<PathCase> {};

// The yes-or-no check and the joining function must agree: Inside returns a path exactly for those
// that IsSafeRelativePath accepts, and joins it unchanged.
TEST_P(RelativePathTest, OnlyPathsThatStayInsideAreTaken) {
    const std::string path = GetParam().path;
    EXPECT_EQ(Paths::IsSafeRelativePath(path), GetParam().safe);
    const std::optional<std::filesystem::path> joined = Paths::Inside("/base", path);
    EXPECT_EQ(joined.has_value(), GetParam().safe);
    if (joined) {
        EXPECT_EQ(*joined, std::filesystem::path("/base") / path);
    }
}

// Dots inside a name are fine, as in "c..d", but a part that is just "." or ".." is refused, even
// in the middle. So are empty parts, as in "a//b" or "a/", absolute paths and backslashes.
INSTANTIATE_TEST_SUITE_P(Cases, RelativePathTest,
                         ::testing::Values(PathCase{"Levels/Levels", true}, PathCase{"a.b/c..d", true},
                                           PathCase{"patch.bytes", true}, PathCase{"", false},
                                           PathCase{"/etc/passwd", false}, PathCase{"..", false},
                                           PathCase{"../x", false}, PathCase{"a/../../x", false},
                                           PathCase{"a/./b", false}, PathCase{"a//b", false},
                                           PathCase{"a/", false}, PathCase{"a\\..\\b", false}));

TEST(PathsTest, ANulInsideAPathIsRefused) {
    // The length of 7 keeps the text after the zero byte in view. A C function would stop at that
    // byte and see just "a", so the path checked and the path opened could differ.
    EXPECT_FALSE(Paths::IsSafeRelativePath(std::string_view("a\0/../b", 7)));
}

} // namespace
} // namespace bc
