// The local analytics recorder: one JSON line per operation in the data
// folder, and lines kept through a folder that cannot be written.
#include "client/AnalyticsRecorder.h"

#include "engine/core/Log.h"
#include "engine/device/WallClock.h"
#include "tests/client/ClientFixture.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes through a recorder into the test's own data folder and reads the file back. Each
// operation is appended as one line straight away; while the file cannot be written, lines wait in
// pending and go out in order with the next operation that succeeds. The clock is fixed, so whole
// lines can be compared, time included.
class AnalyticsRecorderTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // No test here steps a frame, so a wall clock that follows the frame clock stands still at
        // the value set next.
        WallClock::FollowFrameClock(true);
        WallClock::Set(WallClock::Clock::time_point(std::chrono::milliseconds(1773483300123)));
    }
    // The clock is shared by the whole process and would otherwise stay fixed for later tests.
    void TearDown() override { WallClock::Reset(); }

    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::ifstream in(AnalyticsRecorder::File());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::size_t ErrorLines() {
        std::size_t count = 0;
        // Taking the log empties it, so each count covers only what was logged since the previous
        // one.
        for (const std::string& line : Log::TakeRecent())
            if (line.starts_with("ERROR [Analytics] cannot write")) ++count;
        return count;
    }

    AnalyticsRecorder recorder;
};

TEST_F(AnalyticsRecorderTest, EachOperationIsOneLineWithItsTime) {
    recorder.StartSession("TD-42", "desktop");
    recorder.SetAccount("dev-1", "none");
    // The quotes inside the name must come back escaped, or the line would not be valid JSON.
    recorder.CustomEvent("won", VendorParams{{"level", std::int32_t{3}}, {"name", std::string("a \"b\"")}});
    recorder.CustomEvent("plain", std::nullopt);
    recorder.EndSession();
    EXPECT_EQ(AnalyticsRecorder::File(), dir / "data" / "analytics.jsonl");
    EXPECT_THAT(
        Lines(),
        ElementsAre(R"({"time":1773483300123,"op":"startSession","appId":"TD-42","channel":"desktop"})",
                    R"({"time":1773483300123,"op":"setAccount","id":"dev-1","name":"none"})",
                    R"({"time":1773483300123,"op":"event","id":"won","params":{"level":3,"name":"a \"b\""}})",
                    R"({"time":1773483300123,"op":"event","id":"plain"})",
                    R"({"time":1773483300123,"op":"endSession"})"));
}

TEST_F(AnalyticsRecorderTest, ALaterRunAppendsToTheFile) {
    recorder.StartSession("TD-42", "desktop");
    // A second recorder on the same file must add to it and not truncate it.
    AnalyticsRecorder second;
    second.EndSession();
    EXPECT_EQ(Lines().size(), 2U);
}

TEST_F(AnalyticsRecorderTest, LinesThatCannotBeWrittenAreKeptAndTheOutageIsLoggedOnce) {
    recorder.StartSession("TD-42", "desktop");
    // Something that is not a file stands where the file goes (as root, too).
    std::filesystem::rename(AnalyticsRecorder::File(), dir / "saved.jsonl");
    // A directory cannot be opened for writing even by root, whom permission bits would not stop.
    std::filesystem::create_directory(AnalyticsRecorder::File());
    (void)Log::TakeRecent();

    recorder.CustomEvent("one", std::nullopt);
    recorder.CustomEvent("two", std::nullopt);
    EXPECT_EQ(ErrorLines(), 1U) << "one line for the outage";
    // The second failed line has joined the waiting text although only the first failure was
    // logged.
    EXPECT_THAT(recorder.pending(), ::testing::HasSubstr(R"("id":"two")"));

    // The empty directory has to go before the saved file, with its first line, can return to that
    // path.
    std::filesystem::remove(AnalyticsRecorder::File());
    std::filesystem::rename(dir / "saved.jsonl", AnalyticsRecorder::File());
    // This write carries the waiting lines with it, ahead of its own.
    recorder.EndSession();
    EXPECT_THAT(recorder.pending(), IsEmpty());
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4U) << "nothing lost, nothing written twice";
    EXPECT_THAT(lines[1], ::testing::HasSubstr(R"("id":"one")"));
    EXPECT_THAT(lines[2], ::testing::HasSubstr(R"("id":"two")"));
    EXPECT_THAT(lines[3], ::testing::HasSubstr(R"("op":"endSession")"));
    EXPECT_TRUE(Log::RecentContains("[Analytics] writing"));

    // The successful write in between ended the first outage, so this failure logs an error again.
    std::filesystem::remove(AnalyticsRecorder::File());
    std::filesystem::create_directory(AnalyticsRecorder::File());
    recorder.EndSession();
    EXPECT_EQ(ErrorLines(), 1U) << "a new outage is told again";
}

} // namespace
} // namespace bc::test
