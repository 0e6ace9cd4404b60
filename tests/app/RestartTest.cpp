// The game's saved values against the real executable: a fresh start-up, a
// restart, and a process killed with SIGKILL right after the frame that
// wrote a value. The executable is driven through its script on standard
// input, one line at a time, so the test decides when it dies.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bc::test {
namespace {

namespace fs = std::filesystem;

// A running burger-counter reading its script from a pipe.
class Game {
public:
    explicit Game(const fs::path& dataDir) {
        // A game that has quit closes its end of the script pipe: a command
        // sent after that must fail to write (and read no answer), not end
        // the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            const std::string data = dataDir.string();
            execl(BC_GAME_EXE, BC_GAME_EXE, "--script", "-", "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = fdopen(in[1], "w");
        fromGame_ = fdopen(out[0], "r");
    }
    ~Game() {
        if (toGame_ != nullptr) fclose(toGame_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fromGame_ != nullptr) fclose(fromGame_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sends one command that prints one line, and returns that line.
    std::string Ask(const std::string& command) {
        Send(command);
        char buffer[4096];
        if (fgets(buffer, sizeof buffer, fromGame_) == nullptr) return "<no answer>";
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    void Send(const std::string& command) {
        fputs((command + "\n").c_str(), toGame_);
        fflush(toGame_);
    }
    void KillHard() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
};

class RestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ =
            fs::temp_directory_path() / ("bc-restart-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }
    fs::path dataDir_;
};

TEST_F(RestartTest, AFreshInstallStartsInTheMainMenuWithFiveHundredCoins) {
    Game game(dataDir_);
    game.Send("frames 10");
    EXPECT_EQ(game.Ask("scene"), "MainScene");
    EXPECT_EQ(game.Ask("text /Canvas/Menus/MainMenu/AnimationHolder/CoinsHolder/CoinsText"), "500");
    EXPECT_EQ(game.Ask("epref get game_coins"), "500");
    // Stored encrypted under the MD5 of the key: the plain store holds no "500".
    const std::string stored = game.Ask("pref get c32ca78e0fa959aadf622e31a1ae9515");
    EXPECT_NE(stored, "(none)");
    EXPECT_THAT(stored, ::testing::Not(::testing::HasSubstr("500")));
    EXPECT_EQ(game.Ask("pref get tutorialPassed"), "0");
    EXPECT_EQ(game.Ask("pref get appStartedNumber"), "1");
    EXPECT_EQ(game.Ask("get GlobalVariables.numberOfWorldUnlocked"), "1");
}

TEST_F(RestartTest, ProgressAndCoinsSurviveARestartAndCountTheStart) {
    {
        Game first(dataDir_);
        first.Send("frames 10");
        // 50 levels of world 1 won with three stars: 150 stars open world 2 at the next start.
        std::string world1;
        for (int i = 0; i < 60; ++i)
            world1 += (i ? "!" : "") + std::string(i < 50 ? "3" : i == 50 ? "0" : "-1");
        std::string rest = "0";
        for (int i = 1; i < 60; ++i)
            rest += "!-1";
        first.Send("pref set AllLevels " + world1 + "%" + rest + "%" + rest);
        first.Send("epref set game_coins 735");
        first.Send("quit");
        EXPECT_EQ(first.Ask("frames 1"), "<no answer>") << "the game ends on quit";
    }
    Game second(dataDir_);
    second.Send("frames 10");
    EXPECT_EQ(second.Ask("scene"), "MainScene");
    EXPECT_EQ(second.Ask("text /Canvas/Menus/MainMenu/AnimationHolder/CoinsHolder/CoinsText"), "735");
    EXPECT_EQ(second.Ask("get GlobalVariables.numberOfWorldUnlocked"), "2");
    EXPECT_EQ(second.Ask("get GlobalVariables.currentStarsWorld1"), "150");
    EXPECT_EQ(second.Ask("pref get appStartedNumber"), "2");
}

TEST_F(RestartTest, AValueWrittenInAFinishedFrameSurvivesSigkill) {
    {
        Game first(dataDir_);
        first.Send("frames 10");
        first.Send("epref set game_coins 1234");
        first.Send("frames 1"); // the frame ends: the store commits
        EXPECT_EQ(first.Ask("epref get game_coins"), "1234");
        first.KillHard();
    }
    Game second(dataDir_);
    second.Send("frames 10");
    EXPECT_EQ(second.Ask("epref get game_coins"), "1234");
    EXPECT_EQ(second.Ask("text /Canvas/Menus/MainMenu/AnimationHolder/CoinsHolder/CoinsText"), "1234");
}

// A headless start on the folder that ends on its own; its exit code, and
// what it printed on both outputs in `output`.
int StartOnce(const fs::path& dataDir, std::string& output) {
    const std::string command =
        std::string(BC_GAME_EXE) + " --headless --seconds 0.1 --data-dir '" + dataDir.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RestartTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstDies) {
    Game first(dataDir_);
    ASSERT_EQ(first.Ask("scene"), "Intro");
    std::string said;
    EXPECT_EQ(StartOnce(dataDir_, said), 3);
    EXPECT_THAT(said, ::testing::HasSubstr("another copy of the game is using " + dataDir_.string()));
    first.KillHard(); // the kernel drops its lock
    said.clear();
    EXPECT_EQ(StartOnce(dataDir_, said), 0) << said;
}

// The data folder cannot be made at start (its parent is a file, which stops
// root too) and appears later in the run holding a played game: the defaults
// start-up filled in never replace the stored progress.
TEST_F(RestartTest, AFolderThatAppearsLateKeepsItsProgress) {
    const fs::path played = dataDir_ / "played";
    {
        Game before(played);
        before.Send("frames 10");
        before.Send("pref set AllLevels 3!3!3!0");
        before.Send("epref set game_coins 17237");
        before.Send("quit");
        EXPECT_EQ(before.Ask("frames 1"), "<no answer>");
    }
    const fs::path mount = dataDir_ / "mount";
    std::ofstream(mount) << "not a folder yet";
    const fs::path late = mount / "data";
    Game game(late);
    game.Send("frames 10");
    ASSERT_EQ(game.Ask("epref get game_coins"), "500");
    fs::remove(mount);
    fs::create_directory(mount);
    fs::rename(played, late);
    game.Send("frames 2");
    EXPECT_EQ(game.Ask("epref get game_coins"), "17237");
    EXPECT_EQ(game.Ask("pref get AllLevels"), "3!3!3!0");
    game.Send("quit");
    EXPECT_EQ(game.Ask("frames 1"), "<no answer>");

    Game after(late);
    after.Send("frames 10");
    EXPECT_EQ(after.Ask("epref get game_coins"), "17237");
}

} // namespace
} // namespace bc::test
