/*
 * Tests the device identifier and the choice of system language. The identifier is 32 lowercase
 * hex digits, read from a file in the data directory, or made and stored there when the file is
 * missing or damaged; when it cannot be stored, the caller still gets one and the log says so.
 * Most of these tests pass a temporary directory straight to LoadOrCreateIdentifier, while the
 * two-run test sets the data directory and asks in child processes. The language test sets
 * environment variables from the weakest to the strongest and then puts an override on top.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bc {
namespace {

// Returns the first line without its newline, or empty text if the file cannot be opened.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(DeviceTest, TheIdentifierIsMadeOnceAndKeptInTheDataDirectory) {
    test::TempDir dir;
    const std::string id = Device::LoadOrCreateIdentifier(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(FileText(dir.path() / Device::ID_FILE_NAME), id);
    EXPECT_EQ(Device::LoadOrCreateIdentifier(dir.path()), id);

    test::TempDir other;
    // Another directory gives another identifier, so the stored file is what keeps it the same,
    // not some property of the machine.
    EXPECT_NE(Device::LoadOrCreateIdentifier(other.path()), id);
}

// Two runs are two processes: the second reads what the first made.
TEST(DeviceTest, TheIdentifierIsStableAcrossTwoRuns) {
    test::TempDir dir;
    // Forks a child that asks for the identifier and sends it back through a pipe. Nothing the
    // child holds in memory reaches the next one, so two equal results must come from the file.
    auto runChild = [&] {
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        // The directory is set after the fork and so changes only the child's Paths. The child
        // leaves by _exit, which skips exit handlers and does not flush output buffers copied from
        // the parent.
        if (child == 0) {
            ::close(pipeEnds[0]);
            Paths::SetDataDirectory(dir.path());
            const std::string id = Device::deviceUniqueIdentifier();
            const bool written =
                ::write(pipeEnds[1], id.data(), id.size()) == static_cast<ssize_t>(id.size());
            ::_exit(written ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        char buffer[64] = {};
        // The parent has closed its own write end by now; otherwise a child that died without
        // writing would leave this read waiting forever.
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // A failed or empty read gives an empty string, which the size check below then reports.
        return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    };
    const std::string first = runChild();
    const std::string second = runChild();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
}

TEST(DeviceTest, ADamagedIdentifierFileIsReplacedAndLogged) {
    test::TempDir dir;
    std::ofstream(dir.path() / Device::ID_FILE_NAME) << "not an id";
    (void)Log::TakeRecent();
    const std::string id = Device::LoadOrCreateIdentifier(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(Log::RecentContains("does not hold a device identifier"));
    EXPECT_EQ(FileText(dir.path() / Device::ID_FILE_NAME), id);
    // The second load returns the replacement, so the damaged file costs one new identifier and
    // not one on each run.
    EXPECT_EQ(Device::LoadOrCreateIdentifier(dir.path()), id);
}

TEST(DeviceTest, AnUnwritableDirectoryStillGivesAnIdentifierForTheRun) {
    test::TempDir dir;
    // A regular file stands where a parent directory is needed, so "sub" cannot be created
    // whatever rights the test runs with.
    std::ofstream(dir.path() / "file") << "x";
    (void)Log::TakeRecent();
    const std::string id = Device::LoadOrCreateIdentifier(dir.path() / "file" / "sub");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(Log::RecentContains("will not be the same in the next"));
}

TEST(DeviceTest, TheLanguageComesFromTheFirstSetVariable) {
    // Starts with no variable set, then adds them from the lowest priority up: LANG, LC_MESSAGES,
    // LC_ALL, LANGUAGE. Each step must win over those set before it.
    Device::Reset();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        ::unsetenv(name);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Unknown);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::French);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
    ::setenv("LC_ALL", "", 1); // empty counts as unset
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Japanese);
    ::setenv("LANGUAGE", "zh_TW:en", 1);
    // LANGUAGE may hold a list; the part before the colon counts, so "zh_TW:en" gives zh_TW.
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Device::systemLocale(), "zh_TW");

    // The override wins even over LANGUAGE, and nullopt removes it so that the environment decides
    // again.
    Device::SetLanguageOverride("sv");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Swedish);
    Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseTraditional);
}

} // namespace
} // namespace bc
