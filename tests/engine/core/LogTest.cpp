// The log file: lines reach it, and a file that cannot be opened is reported
// with the system's own reason.
#include "engine/core/Log.h"

#include "tests/support/NamedTempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace bc::test {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override { (void)Log::SetFile({}); }
    NamedTempFolder folder{"bc-log-"};
};

TEST_F(LogFileTest, LinesAreAppendedToTheFile) {
    const std::filesystem::path file = folder.dir() / "game.log";
    std::string reason = "untouched";
    ASSERT_TRUE(Log::SetFile(file, &reason));
    EXPECT_EQ(reason, "untouched");
    Log::Info("first line");
    ASSERT_TRUE(Log::SetFile({}));
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("INFO first line"), std::string::npos) << text;
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedSaysWhy) {
    // A folder that is a file stops root as well as anyone else.
    const std::filesystem::path notAFolder = folder.dir() / "plain";
    std::ofstream(notAFolder) << "x";
    std::string reason;
    EXPECT_FALSE(Log::SetFile(notAFolder / "game.log", &reason));
    EXPECT_EQ(reason, "Not a directory");
}

} // namespace
} // namespace bc::test
