// burger-counter: the game's executable. Headless runs play on a fixed
// virtual clock: a driver scenario (--script), the autoplay bot (--autoplay,
// --balance), or the first scene for a few seconds.
#include "app/Autoplay.h"
#include "app/Engine.h"
#include "app/Options.h"
#include "app/Version.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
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

int RunScript(World& world, const std::string& script) {
    Driver driver(world, std::cout, std::cerr);
    InstallServiceCommands(driver);
    InstallEncryptedPrefCommands(driver);
    InstallRenderCommands(driver);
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
    settings.world = options.world;
    settings.level = options.level;
    settings.mode = options.mode;
    settings.tapsPerSecond = options.skill;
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

// Every career level of the world, one after the other in one game: after
// each result the bot goes home and picks the next level.
int Balance(const Options& options) {
    const std::unique_ptr<World> world = StartWorld(options);
    if (world == nullptr) return 1;
    std::cout << "balance: world " << options.world << ", " << options.skill << " taps/s\n"
              << "level  goal  score  result  stars\n";
    AutoplaySettings settings = BotSettings(options);
    settings.mode = 1;
    settings.level = 1;
    std::ostringstream progress; // the per-order lines are not wanted here
    AutoplayBot bot(*world, settings, progress);
    for (int level = 1; level <= 60; ++level) {
        if (level > 1) {
            settings.level = level;
            if (!bot.PlayNext(settings)) {
                std::cout << "balance: the bot cannot leave level " << level - 1 << " for the next\n";
                return 1;
            }
        }
        const AutoplayResult r = RunBotHeadless(*world, bot);
        if (!r.finished) {
            std::cout << "balance: level " << level << " did not finish: " << r.error << "\n";
            return 1;
        }
        char line[96];
        std::snprintf(line, sizeof line, "%5d %5d %6d  %-6s  %5d\n", level, r.goal, r.score,
                      r.won ? "won" : "lost", r.stars);
        std::cout << line;
    }
    world->Quit();
    return 0;
}

int Play(const Options& options, bool windowed) {
    if (options.balance) return Balance(options);
    if (options.autoplay) return Autoplay(options, windowed);
    const std::unique_ptr<World> owned = StartWorld(options);
    if (owned == nullptr) return 1;
    World& world = *owned;

    if (options.script) {
        const int code = RunScript(world, *options.script);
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
    // A window when one can be shown and nothing asks for a headless run; the
    // bot plays headless unless it is asked for a window.
    const bool botRun = options.autoplay || options.balance;
    const bool windowed =
        (botRun ? options.window && !options.headless : !options.headless) && WindowAvailable();
    if (options.window && !windowed) std::cout << BC_PRODUCT_ID ": no display found; playing headless.\n";
    if (!StartServices(options, dataDir, !windowed)) {
        if (const std::optional<std::string> inUse = DataFolderInUse()) {
            std::cerr << BC_PRODUCT_ID ": " << *inUse << "; one game at a time can use a data folder\n";
            return 3;
        }
        std::cerr << BC_PRODUCT_ID ": the preferences in " << dataDir
                  << " cannot be opened; they are kept in memory (see the log)\n";
    }

    RegisterAllTypes();
    const int code = Play(options, windowed);
    StopServices();
    return code;
}
