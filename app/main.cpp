// burger-counter: the game's executable. Headless runs play on a fixed
// virtual clock: a driver scenario (--script), or the first scene for a few
// seconds.
#include "app/Engine.h"
#include "app/Options.h"
#include "app/Version.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ServiceCommands.h"
#include "engine/ui/Text.h"
#include "framework/crypto/EncryptedPrefCommands.h"

#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace bc;

constexpr const char* FIRST_SCENE = "Scenes/EngineDemo";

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
    if (script == "-") return driver.Run(std::cin, "stdin");
    std::ifstream file(script);
    if (!file) {
        std::cerr << "burger-counter: cannot open script " << script << "\n";
        return 2;
    }
    return driver.Run(file, script);
}

int Play(const Options& options) {
    World world(MakeWorldOptions(options));
    PrepareWorld(world);
    const std::string firstScene = options.scene.value_or(FIRST_SCENE);
    std::string error;
    if (!world.sceneManager().LoadSceneNow(firstScene, &error)) {
        std::cerr << "burger-counter: cannot load " << firstScene << ": " << error << "\n";
        return 1;
    }

    if (options.script) {
        const int code = RunScript(world, *options.script);
        world.Quit(); // the game hears the end of the run as a quit
        return code;
    }

    if (!options.headless)
        std::cout << "burger-counter: the window arrives with the drawing layer; running headless instead.\n";
    std::cout << "burger-counter " << BC_VERSION << ": headless run of " << world.activeScene()->path()
              << " for " << options.seconds
              << " s of game time (the engine demo; the game's scenes come next)\n";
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
        std::cerr << "burger-counter: " << *parsed.error << "\n";
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "burger-counter " << BC_VERSION << "\n";
        return 0;
    }

    const std::filesystem::path dataDir = DataDirectory(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !Log::SetFile(dataDir / "burger-counter.log"))
        std::cerr << "burger-counter: cannot write the log in " << dataDir << " (" << ec.message() << ")\n";
    if (options.seed) Random::InitState(*options.seed);
    // No window yet: every run is headless until the drawing layer opens one.
    if (!StartServices(options, dataDir, true))
        std::cerr << "burger-counter: the preferences in " << dataDir
                  << " cannot be opened; they are kept in memory (see the log)\n";

    RegisterAllTypes();
    const int code = Play(options);
    StopServices();
    return code;
}
