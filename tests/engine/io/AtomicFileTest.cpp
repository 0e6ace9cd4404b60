/*
 * Checks that WriteFileAtomically either replaces a file whole or leaves the old one as it was. It
 * writes to a file beside the target, named with ".tmp" at the end, and then puts that in the
 * target's place. A failure returns false and fills in the error text. The tests compare both the
 * file's bytes and the folder's listing, so a temporary file left behind shows up too.
 */
#include "engine/io/AtomicFile.h"

#include "tests/support/NamedTempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace bc::test {
namespace {

using ::testing::HasSubstr;

// Opened as binary so that line ends come through unchanged. A missing file reads as an empty
// string, so a check for empty content needs Entries beside it to show that the file is there.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // The directory iterator gives no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    NamedTempFolder folder_{"bc-atomic-"};
    std::filesystem::path file_ = folder_.dir() / "Config.json";
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
    // The old content is longer than the new, so writing over it in place would leave a tail of
    // x's. Empty content is valid as well and leaves an empty file, not a missing one.
    folder_.Write("Config.json", std::string(100, 'x'));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file_, "short", error)) << error;
    EXPECT_EQ(ReadText(file_), "short");
    ASSERT_TRUE(WriteFileAtomically(file_, "", error)) << error;
    EXPECT_EQ(ReadText(file_), "");
    EXPECT_THAT(Entries(folder_.dir()), ::testing::ElementsAre("Config.json"));
}

TEST_F(AtomicFileTest, WritesBytesThatAreNotText) {
    const std::vector<std::uint8_t> bytes = {0x00, 0xff, 0x0a, 0x0d, 0x00};
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file_, bytes, error)) << error;
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end. The bytes also hold a line feed and a carriage return, which must not be converted.
    EXPECT_EQ(ReadText(file_), std::string("\0\xff\n\r\0", 5));
}

// Each failure names the step and the system's reason, keeps the old file
// and takes its temporary file away.
TEST_F(AtomicFileTest, AFailureKeepsTheOldFileAndSaysWhy) {
    struct Case {
        const char* what;
        std::filesystem::path target;
        std::function<void()> arrange;
        std::string message;
        // The whole listing expected afterwards, sorted as Entries returns it.
        std::vector<std::string> left;
    };
    const std::filesystem::path dir = folder_.dir();
    // The cases fail at different steps. In the first the temporary file cannot be created, and
    // the folder in its way is left alone. In the second it is written, but cannot replace a
    // folder, so it must be removed: no Update.tmp is listed. In the third the parent folder is
    // missing and is not made.
    const Case cases[] = {
        {"the temporary name is taken by a folder",
         file_,
         [&] { std::filesystem::create_directory(dir / "Config.json.tmp"); },
         "cannot create " + (dir / "Config.json.tmp").string() + ": Is a directory",
         {"Config.json", "Config.json.tmp"}},
        {"the target is a folder with files in it",
         dir / "Update",
         [&] { folder_.Write("Update/patch", "patch"); },
         "cannot replace " + (dir / "Update").string() + ": Is a directory",
         {"Config.json", "Update"}},
        {"the target's folder is missing",
         dir / "Missing" / "Config.json",
         [] {},
         "cannot create " + (dir / "Missing" / "Config.json.tmp").string() + ": No such file or directory",
         {"Config.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an empty folder, since the Config.json.tmp folder of the first case would
        // otherwise appear in the later listings.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        folder_.Write("Config.json", "old");
        c.arrange();
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.target, "new", error));
        EXPECT_THAT(error, HasSubstr(c.message));
        // Config.json is checked even where the target is another path, to show that a failure
        // does not touch its neighbours.
        EXPECT_EQ(ReadText(file_), "old");
        EXPECT_EQ(Entries(dir), c.left);
    }
}

} // namespace
} // namespace bc::test
