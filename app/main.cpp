// burger-counter: the game's executable. Headless runs play on a fixed
// virtual clock: a driver scenario (--script), the autoplay bot (--autoplay,
// --balance, which plays each skill's game in a child process), or the first
// scene for a few seconds.
#include "app/Autoplay.h"
#include "app/Balance.h"
#include "app/Engine.h"
#include "app/Options.h"
#include "app/Version.h"
#include "client/IAPCommands.h"
#include "client/host/HostCommands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/BuildSettings.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ServiceCommands.h"
#include "engine/render/HitTest.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/SdlContext.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "framework/crypto/EncryptedPrefCommands.h"
#include "play/level/LevelGenerator.h"
#include "tools/devservices/DevServices.h"
#include "tools/devservices/DevServicesCommands.h"
#include "tools/devservices/InGameServices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using namespace bc;

// Prints every label of the scene, so a headless run shows what it played.
void PrintLabels(World& world) {
    world.ForEachObject([](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const Text* t = o.GetComponent<Text>())
            std::cout << "  " << o.GetPath() << ": " << t->VisibleText() << "\n";
    });
}

int RunScript(World& world, const std::string& script, DevServices* devServices) {
    Driver driver(world, std::cout, std::cerr);
    InstallServiceCommands(driver);
    InstallEncryptedPrefCommands(driver);
    InstallRenderCommands(driver);
    InstallHostCommands(driver);
    InstallIAPCommands(driver);
    InstallDevServicesCommands(driver, devServices);
    if (script == "-") return driver.Run(std::cin, "stdin");
    std::ifstream file(script);
    if (!file) {
        std::cerr << BC_PRODUCT_ID ": cannot open script " << script << "\n";
        return 2;
    }
    return driver.Run(file, script);
}

// A world in the game's first scene; null (said on standard error) when that scene cannot load.
std::unique_ptr<World> StartWorld(const Options& options) {
    auto world = std::make_unique<World>(MakeWorldOptions(options));
    PrepareWorld(*world);
    InstallPointerHitTest(*world);
    const std::string firstScene = FirstScene(options);
    std::string error;
    if (!world->sceneManager().LoadSceneNow(firstScene, &error)) {
        std::cerr << BC_PRODUCT_ID ": cannot load " << firstScene << ": " << error << "\n";
        return nullptr;
    }
    return world;
}

AutoplaySettings BotSettings(const Options& options) {
    AutoplaySettings settings;
    settings.world = options.botWorld();
    settings.level = options.level;
    settings.mode = options.mode;
    settings.tapsPerSecond = options.skills.front();
    return settings;
}

int Autoplay(const Options& options, bool windowed) {
    const std::unique_ptr<World> world = StartWorld(options);
    if (world == nullptr) return 1;
    AutoplaySettings settings = BotSettings(options);
    // A window shows the result for a moment and closes, as a headless run ends.
    if (windowed) settings.quitAfterResult = 2.0;
    AutoplayBot bot(*world, settings, std::cout);
    if (!windowed) {
        bool shot = true;
        if (options.screenshot) {
            std::string shotError;
            shot = ScreenshotDuringPlay(*world, bot, *options.screenshot, options.after, &shotError);
            if (!shot) std::cerr << BC_PRODUCT_ID ": screenshot: " << shotError << "\n";
        }
        const AutoplayResult result = RunBotHeadless(*world, bot);
        if (!bot.finished())
            std::cout << DescribeResult(BotSettings(options), result) << "\n"; // the game quit
        world->Quit();
        return shot && result.finished ? 0 : 1;
    }
    const int code = RunWindowed(*world, WindowOptions{}, std::cerr);
    world->Quit();
    return code != 0 ? code : (bot.result().finished ? 0 : 1);
}

// One skill's game of --balance: the chosen levels of every chosen world, one
// after the other in one game; after each result the bot goes home and picks
// the next level. Prints a BalanceLine per level.
int PlayBalanceGame(const Options& options, double skill) {
    const std::unique_ptr<World> world = StartWorld(options);
    if (world == nullptr) return 1;
    AutoplaySettings settings = BotSettings(options);
    settings.mode = 1;
    settings.tapsPerSecond = skill;
    std::ostringstream progress; // the per-order lines are not wanted here
    std::optional<AutoplayBot> bot;
    std::string last;
    for (const int w : options.balanceWorlds()) {
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            const std::string where = "world " + std::to_string(w) + " level " + std::to_string(level);
            settings.world = w;
            settings.level = level;
            if (!bot) {
                bot.emplace(*world, settings, progress);
            } else if (!bot->PlayNext(settings)) {
                std::cout << "balance: the bot cannot leave " << last << " for " << where << "\n";
                return 1;
            }
            const AutoplayResult r = RunBotHeadless(*world, *bot);
            if (!r.finished) {
                std::cout << "balance: " << where << " did not finish: " << r.error << "\n";
                return 1;
            }
            std::cout << BalanceLine(skill, {w, level, r.goal, r.score, r.won, r.stars}) << "\n"
                      << std::flush;
            last = where;
        }
    }
    world->Quit();
    return 0;
}

// What a child process plays: one skill's game on the data folder given.
int PlayBalanceSkill(const Options& options, double skill, const std::filesystem::path& dataDir) {
    if (!StartServices(options, dataDir, true))
        std::cerr << BC_PRODUCT_ID ": the preferences in " << dataDir
                  << " cannot be opened; they are kept in memory (see the log)\n";
    RegisterAllTypes();
    const int code = PlayBalanceGame(options, skill);
    StopServices();
    return code;
}

// Plays the run's skill in a process of its own, so that each skill starts a
// fresh game: the process as it is before any game has started, on a new,
// empty data folder inside `dataDir` (removed afterwards). The child's output
// comes back through a pipe; it is printed as it comes and the level lines
// are kept in `run`. The child's exit code, 1 when it could not be started or
// was killed.
int PlayInFreshProcess(const Options& options, const std::filesystem::path& dataDir, BalanceRun& run) {
    std::string folder = (dataDir / "balance-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::cerr << BC_PRODUCT_ID ": cannot make a fresh data folder in " << dataDir << ": "
                  << std::strerror(errno) << "\n";
        return 1;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::cerr << BC_PRODUCT_ID ": cannot start the game for " << SkillText(run.skill)
                  << " taps/s: " << std::strerror(errno) << "\n";
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::cout.flush(); // nothing buffered is written twice
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        const int code = PlayBalanceSkill(options, run.skill, folder);
        std::cout.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        std::cerr << BC_PRODUCT_ID ": cannot start the game for " << SkillText(run.skill)
                  << " taps/s: " << std::strerror(errno) << "\n";
        close(pipeEnds[0]);
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            std::cout << line << "\n" << std::flush;
            if (const std::optional<BalanceLevel> level = ParseBalanceLine(line))
                run.levels.push_back(*level);
        }
    }
    if (!pending.empty()) std::cout << pending << "\n";
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    std::cerr << BC_PRODUCT_ID ": the game for " << SkillText(run.skill) << " taps/s ended by signal "
              << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n";
    return 1;
}

// Writes the whole text; false with the system's reason when it cannot.
bool WriteTextFile(const std::string& file, const std::string& text, std::string& reason) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    if (!written) reason = std::strerror(errno);
    if (std::fclose(out) != 0 && written) {
        reason = std::strerror(errno);
        return false;
    }
    return written;
}

// --balance: each skill in turn plays the chosen levels of the chosen worlds
// in a fresh game; then the summary per skill and, when asked, the chart.
int Balance(const Options& options, const std::filesystem::path& dataDir) {
    // A chart that cannot be written is said before the games are played.
    bool madePlot = false;
    if (options.plot) {
        std::error_code ec;
        madePlot = !std::filesystem::exists(*options.plot, ec);
        std::FILE* probe = std::fopen(options.plot->c_str(), "a");
        if (probe == nullptr) {
            std::cerr << BC_PRODUCT_ID ": cannot write the chart " << *options.plot << ": "
                      << std::strerror(errno) << "\n";
            return 1;
        }
        std::fclose(probe);
    }
    auto dropPlot = [&] {
        if (madePlot) std::filesystem::remove(*options.plot);
    };
    const std::vector<int> worlds = options.balanceWorlds();
    const std::string worldsText =
        worlds.size() == 1 ? "world " + std::to_string(worlds.front()) : std::string("worlds 1 to 3");
    std::vector<BalanceRun> runs;
    for (const double skill : options.skills) {
        std::cout << "balance: " << SkillText(skill) << " taps/s, " << worldsText << ", levels "
                  << options.firstLevel << " to " << options.lastLevel << "\n"
                  << BalanceHeader() << "\n";
        BalanceRun run;
        run.skill = skill;
        if (const int code = PlayInFreshProcess(options, dataDir, run); code != 0) {
            dropPlot();
            return code;
        }
        runs.push_back(std::move(run));
    }
    std::cout << "balance summary (lowest at world-level):\n" << SummaryTable(runs);
    if (options.plot) {
        std::string reason;
        if (!WriteTextFile(*options.plot, BalancePlotSvg(runs), reason)) {
            std::cerr << BC_PRODUCT_ID ": cannot write the chart " << *options.plot << ": " << reason << "\n";
            return 1;
        }
        std::cout << "balance: chart written to " << *options.plot << "\n";
    }
    return 0;
}

int Play(const Options& options, bool windowed, DevServices* devServices) {
    if (options.autoplay) return Autoplay(options, windowed);
    const std::unique_ptr<World> owned = StartWorld(options);
    if (owned == nullptr) return 1;
    World& world = *owned;

    if (options.script) {
        const int code = RunScript(world, *options.script, devServices);
        world.Quit(); // the game hears the end of the run as a quit
        return code;
    }

    if (options.screenshot && !windowed) {
        std::string shotError;
        if (!RunThenScreenshot(world, *options.screenshot, options.after, &shotError)) {
            std::cerr << BC_PRODUCT_ID ": screenshot: " << shotError << "\n";
            return 1;
        }
        return 0;
    }
    if (windowed) {
        const auto sdl = SdlLibraries::Acquire(true); // SDL, the mixer included, stays up for the whole run
        InstallMixerAudio(world);                     // no device: logged, and the game plays silently
        WindowOptions window;
        if (options.screenshot) {
            window.screenshot = *options.screenshot;
            window.screenshotAfter = options.after;
        }
        const int code = RunWindowed(world, window, std::cerr);
        world.Quit();
        world.Service<AudioSystem>().SetBackend(nullptr); // the device closes before SDL does
        return code;
    }
    if (!options.headless) std::cout << BC_PRODUCT_ID ": no display found; playing headless.\n";
    std::cout << BC_PRODUCT_ID " " << BC_VERSION << ": headless run of " << world.activeScene()->path()
              << " for " << options.seconds << " s of game time\n";
    world.RunSeconds(options.seconds);
    std::cout << "after " << Time::frameCount << " frames:\n";
    PrintLabels(world);
    world.Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const OptionsResult parsed = ParseOptions(args);
    if (parsed.error) {
        std::cerr << BC_PRODUCT_ID ": " << *parsed.error << "\n";
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << BC_PRODUCT_ID " " << BC_VERSION << "\n";
        return 0;
    }

    const std::filesystem::path dataDir = DataDirectory(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string logError = ec ? ec.message() : std::string();
    if (ec || !Log::SetFile(dataDir / BC_PRODUCT_ID ".log", &logError))
        std::cerr << BC_PRODUCT_ID ": cannot write the log in " << dataDir << " (" << logError << ")\n";
    if (options.seed) Random::InitState(*options.seed);
    for (const auto& [key, value] : options.settings)
        BuildSettings::Override(key, value);
    // Each skill's game runs in a process of its own, which starts its services itself.
    if (options.balance) return Balance(options, dataDir);
    // A window when one can be shown and nothing asks for a headless run; the
    // bot plays headless unless it is asked for a window.
    const bool windowed =
        (options.autoplay ? options.window && !options.headless : !options.headless) && WindowAvailable();
    if (options.window && !windowed) std::cout << BC_PRODUCT_ID ": no display found; playing headless.\n";
    if (!StartServices(options, dataDir, !windowed)) {
        if (const std::optional<std::string> inUse = DataFolderInUse()) {
            std::cerr << BC_PRODUCT_ID ": " << *inUse << "; one game at a time can use a data folder\n";
            return 3;
        }
        std::cerr << BC_PRODUCT_ID ": the preferences in " << dataDir
                  << " cannot be opened; they are kept in memory (see the log)\n";
    }

    std::unique_ptr<DevServices> devServices;
    if (options.devServices) {
        std::string error;
        devServices = StartInGameServices(dataDir, error);
        if (devServices == nullptr) {
            std::cerr << BC_PRODUCT_ID ": cannot start the local services: " << error << "\n";
            StopServices();
            return 1;
        }
    }

    RegisterAllTypes();
    const int code = Play(options, windowed, devServices.get());
    devServices.reset(); // the game has quit: nothing asks the services any more
    StopServices();
    return code;
}
