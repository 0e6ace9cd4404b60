// The gameplay scene headless: one frame of a career level in play (a
// customer at the counter with its patience bar, the level clock, tips, all
// 14 shelf buttons and 4 side foods unlocked, the bot tapping at 3 taps a
// second), and whole 60-second levels played by the bot from the main menu
// to the result (game seconds per wall second).
#include "app/Autoplay.h"
#include "app/Engine.h"
#include "engine/core/Time.h"
#include "play/clock/LevelTimer.h"
#include "play/level/LevelGenerator.h"
#include "state/GlobalVariables.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace bc;

// One game per process, as the executable runs it: the services, the types
// and a world in the first scene.
World& Game() {
    static std::unique_ptr<World> world = [] {
        const Options options;
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("bc-bench-gameplay-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        (void)StartServices(options, data, true);
        RegisterAllTypes();
        auto w = std::make_unique<World>(MakeWorldOptions(options));
        PrepareWorld(*w);
        std::string error;
        if (!w->sceneManager().LoadSceneNow(FirstScene(options), &error)) throw std::runtime_error(error);
        return w;
    }();
    return *world;
}

AutoplaySettings Level(int level) {
    AutoplaySettings settings;
    settings.level = level;
    settings.tapsPerSecond = 3.0;
    settings.maxSeconds = 1e12; // the frame benchmark keeps its level running
    return settings;
}

// The bot goes home after each level and plays the next one from the menu.
AutoplayBot& Bot(std::ostream& out) {
    static AutoplayBot bot(Game(), Level(60), out);
    return bot;
}

std::ostringstream& Sink() {
    static std::ostringstream sink;
    return sink;
}

void BM_GameplayFrame(benchmark::State& state) {
    World& world = Game();
    AutoplayBot& bot = Bot(Sink());
    if (bot.finished() && !bot.PlayNext(Level(60))) {
        state.SkipWithError("the bot cannot start level 60");
        return;
    }
    // Into the level and a few orders in, so tips lie on the counter.
    while (LevelGenerator::Ins == nullptr || !LevelGenerator::gameActive)
        world.Step();
    world.RunSeconds(10.0);
    LevelGenerator* level = LevelGenerator::Ins;
    if (level == nullptr || level->levelTimer == nullptr) {
        state.SkipWithError("no level clock");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        world.Step();
        if (++frames % 600 == 0 && level->levelTimer->counterTime < 20.0f) {
            state.PauseTiming();
            level->levelTimer->counterTime = 55.0f; // keep the level running
            state.ResumeTiming();
        }
    }
    state.counters["unlocked_ingredients"] = GlobalVariables::numberOfUnlockedIngredients;
    state.counters["score"] = LevelGenerator::score;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeLevelByBot(benchmark::State& state) {
    World& world = Game();
    AutoplayBot& bot = Bot(Sink());
    if (!bot.finished()) (void)RunBotHeadless(world, bot); // a level left by another benchmark
    double gameSeconds = 0.0;
    int levels = 0;
    for (auto _ : state) {
        if (bot.finished() && !bot.PlayNext(Level(30))) {
            state.SkipWithError("the bot cannot go on to the next level");
            return;
        }
        const double before = Time::time;
        const AutoplayResult result = RunBotHeadless(world, bot);
        if (!result.finished) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        gameSeconds += Time::time - before;
        ++levels;
    }
    // Game time includes the way there: home, the menu, the loading scene and the goal pop-up.
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s_per_level"] = levels > 0 ? gameSeconds / levels : 0.0;
}
BENCHMARK(BM_WholeLevelByBot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
