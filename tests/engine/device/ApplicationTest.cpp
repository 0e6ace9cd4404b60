/*
 * Tests which addresses Application agrees to open, where an accepted one goes, and how pause,
 * resume and quit reach a world's components. The address check runs as a table of parameterized
 * cases. The other tests share a fixture, because Application and Log keep static state: it sets
 * the headless flag, clears the launcher, and drains the recorded addresses and the log before
 * each test. An accepted address is recorded when headless; otherwise it goes to the installed
 * launcher function, or to the xdg-open program on PATH when none is installed.
 */
#include "engine/device/Application.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <thread>

namespace bc {
namespace {

struct UrlCase {
    const char* url;
    bool openable;
};

// Test names stay on one line: control characters are written as \n or ^X.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << '"';
    // The cast to unsigned char matters where char is signed: a byte from 0x80 up would be
    // negative there and pass for a control character. Adding '@' (64) gives the caret letter, so
    // a tab (9) prints as ^I.
    for (const char* p = c.url; *p != '\0'; ++p) {
        if (*p == '\n')
            *os << "\\n";
        else if (static_cast<unsigned char>(*p) < 0x20)
            *os << '^' << static_cast<char>(*p + '@');
        else
            *os << *p;
    }
    *os << '"';
}

class UrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlTest, OnlyHttpAndHttpsAddressesAreTaken) {
    EXPECT_EQ(Application::IsOpenableUrl(GetParam().url), GetParam().openable);
}

// The refused cases are a web scheme without a host (a lone port does not count as one), another
// scheme, no scheme, a blank or newline inside, and empty text. The accepted ones show that the
// scheme's letter case is ignored and that user, port, query and fragment may be present.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlTest,
    ::testing::Values(UrlCase{"https://example.com", true}, UrlCase{"http://example.com/a?b=c#d", true},
                      UrlCase{"HTTPS://Example.com/", true}, UrlCase{"https://user@host:8080/x", true},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://:80", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"example.com", false}, UrlCase{"--help", false},
                      UrlCase{"https://a.com/ x", false}, UrlCase{"https://a.com/\nx", false},
                      UrlCase{"", false}));

class ApplicationTest : public ::testing::Test {
protected:
    // The two Take calls are made for their side effect of emptying the lists, so that a test's
    // checks on addresses and log lines see only what the test itself caused.
    void SetUp() override {
        Application::SetHeadless(true);
        Application::SetUrlLauncher(nullptr);
        (void)Application::TakeOpenedUrls();
        (void)Log::TakeRecent();
    }
    // The launchers set below capture locals of the test body by reference; one left installed
    // would refer to dead variables once the test returns.
    void TearDown() override { Application::SetUrlLauncher(nullptr); }
};

TEST_F(ApplicationTest, HeadlessRunsLogTheAddressWithoutItsQuery) {
    EXPECT_TRUE(Application::OpenURL("https://example.com/user?token=secret"));
    EXPECT_EQ(Application::TakeOpenedUrls(),
              std::vector<std::string>{"https://example.com/user?token=secret"});
    // The log keeps the address up to and including the question mark, while the recorded list
    // above holds it whole.
    EXPECT_TRUE(Log::RecentContains("https://example.com/user?"));
    EXPECT_FALSE(Log::RecentContains("secret"));
}

TEST_F(ApplicationTest, RefusedAddressesAreLoggedAndNotLaunched) {
    int launches = 0;
    Application::SetHeadless(false);
    // The count goes up on a call and the result is then true, so a launch that should not happen
    // would show both in launches and in OpenURL's result.
    Application::SetUrlLauncher([&](const std::string&) { return ++launches > 0; });
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(Application::TakeOpenedUrls().empty());
    EXPECT_TRUE(Log::RecentContains("refused"));
}

TEST_F(ApplicationTest, TheLauncherGetsTheWholeAddressAsItIs) {
    std::vector<std::string> launched;
    Application::SetHeadless(false);
    Application::SetUrlLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    // Full of characters a shell would act on; the launcher must get them neither quoted nor cut.
    const std::string url = "https://example.com/a;b$(c)`d`?e=f&g=h";
    EXPECT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(launched, std::vector<std::string>{url});
}

// A stand-in xdg-open on PATH writes each argument on a line of its own: the
// address must arrive as one argument, every character as it was.
TEST_F(ApplicationTest, InAWindowTheAddressGoesToXdgOpenAsOneArgument) {
    test::TempDir bin;
    const std::filesystem::path record = bin.path() / "args.txt";
    const std::filesystem::path script = bin.path() / "xdg-open";
    // The script writes to a .tmp file and renames it at the end, so the wait loop below cannot
    // find args.txt half written.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << record.string() << ".tmp\"\nmv \"" << record.string() << ".tmp\" \""
                          << record.string() << "\"\n";
    ::chmod(script.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string, because the setenv that follows may invalidate the pointer getenv
    // returned.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (bin.path().string() + ":" + savedPath).c_str(), 1);

    Application::SetHeadless(false);
    const std::string url = "https://example.com/a b?c=$(touch x)&d=`e`;f";
    // The blank is written as %20 here, so the address passes the check and still carries $( ),
    // backquotes, a semicolon and a pipe.
    const std::string safe = "https://example.com/a?c=$(touch%20x)&d=`e`;f|g";
    EXPECT_FALSE(Application::OpenURL(url)); // a blank: refused before any launch
    EXPECT_TRUE(Application::OpenURL(safe));
    ::setenv("PATH", savedPath.c_str(), 1);

    // The launcher runs on its own; give it a few seconds to write.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the record has not appeared after 500 rounds of 10 ms, about 5 seconds, the stream does
    // not open, args stays empty and the comparison fails.
    std::ifstream in(record);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{safe});
    // A file named x would be the trace of a shell having run the touch command in the first
    // address, either in the temp folder or in the working directory.
    EXPECT_FALSE(std::filesystem::exists(bin.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists("x"));
}

class FocusRecorder : public Component {
public:
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

TEST_F(ApplicationTest, PauseResumeAndQuitReachTheWorldsComponents) {
    EXPECT_FALSE(Application::isPaused()); // no world: nothing happens
    Application::Pause();
    // Application is not handed this world; creating it is enough for the calls below to reach its
    // components.
    World world;
    auto* recorder = world.CreateObject("Recorder")->AddComponent<FocusRecorder>();
    world.Step();
    Application::Pause();
    EXPECT_TRUE(Application::isPaused());
    Application::Pause(); // already paused
    Application::Resume();
    EXPECT_FALSE(Application::isPaused());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    // The second Pause came while already paused and adds no entry, hence one "pause" for two
    // calls.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"pause", "resume", "quit"}));
}

} // namespace
} // namespace bc
