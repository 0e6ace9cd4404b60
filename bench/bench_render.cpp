// Drawing one frame of the main scene with the software renderer, offscreen,
// at the window's default size and at the canvas's reference size. The scene
// is entered as the game enters it: start-up first, then the main menu.
#include "app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Offscreen.h"
#include "framework/localization/LocalizedDict.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace bc;

void BM_DrawMainScene(benchmark::State& state) {
    Options options;
    options.assetsDir = BC_BENCH_ASSETS_DIR;
    RegisterAllTypes();
    LocalizedDict::Ins().UnLoad(); // each run starts the game afresh
    World world(MakeWorldOptions(options));
    PrepareWorld(world);
    std::string error;
    if (!world.sceneManager().LoadSceneNow(FirstScene(options), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.RunFrames(30); // start-up, then the main menu

    OffscreenRenderer offscreen;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    if (!offscreen.Render(world, width, height)) {
        state.SkipWithError("the offscreen renderer cannot draw");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(offscreen.Render(world, width, height));
    state.SetLabel(world.activeScene() != nullptr ? world.activeScene()->path() : "no scene");
}
BENCHMARK(BM_DrawMainScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
