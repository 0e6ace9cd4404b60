// Drawing the whole frame of the main scene with the software renderer,
// offscreen, at the window's default size and at the canvas's reference size,
// as the first frame, a screenshot or a window exposed or resized draws it.
// The scene is entered as the game enters it: start-up first, then the main
// menu. Then a whole frame of the main thread as a window without a GPU runs
// it (the frame's step, the layout, and the drawing through SDL's software
// renderer of what changed since the last frame; the window then presents
// the regions drawn, which is left out): in level 1 while it plays, and on a
// menu of 60 level buttons with their stars and locks (built in code, and the
// main menu's own level list). The goal for each is 1 ms. "drawn" is the share of the screen drawn again in a
// frame, on average.
#include "app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedDict.h"
#include "state/GlobalVariables.h"
#include "state/ProgressRecord.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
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
    for (auto _ : state) {
        offscreen.Invalidate(); // the same frame again, drawn whole
        benchmark::DoNotOptimize(offscreen.Render(world, width, height));
    }
    state.SetLabel(world.activeScene() != nullptr ? world.activeScene()->path() : "no scene");
}
BENCHMARK(BM_DrawMainScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The game started afresh in a scratch data folder, on its main menu.
bool StartGame(World*& out, std::unique_ptr<World>& holder, const std::filesystem::path& data,
               benchmark::State& state) {
    Options options;
    options.assetsDir = BC_BENCH_ASSETS_DIR;
    options.dataDir = data.string();
    RegisterAllTypes();
    LocalizedDict::Ins().UnLoad();
    holder = std::make_unique<World>(MakeWorldOptions(options));
    PrepareWorld(*holder);
    std::string error;
    if (!holder->sceneManager().LoadSceneNow(FirstScene(options), &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    holder->RunFrames(30);
    out = holder.get();
    return true;
}

bool Press(World& world, const std::string& path) {
    GameObject* o = world.Find(path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    if (b != nullptr) b->Press();
    return b != nullptr;
}

std::filesystem::path ScratchData(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// Frames of the main thread as the window runs them: step, lay out, draw
// what changed since the last frame into the frame kept from it.
void Frames(benchmark::State& state, World& world) {
    OffscreenRenderer offscreen;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!offscreen.Render(world, width, height)) { // the first frame, drawn whole
        state.SkipWithError("the offscreen renderer cannot draw");
        return;
    }
    double drawn = 0.0;
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(offscreen.Render(world, width, height));
        for (const PixelBox& r : offscreen.drawnRegions())
            drawn += static_cast<double>(r.area());
    }
    state.counters["drawn"] =
        benchmark::Counter(drawn / (static_cast<double>(width) * height), benchmark::Counter::kAvgIterations);
}

void BM_LevelFrame(benchmark::State& state) {
    std::unique_ptr<World> holder;
    World* world = nullptr;
    const std::filesystem::path data = ScratchData("bc-bench-level");
    if (!StartGame(world, holder, data, state)) return;
    // The player's way into level 1: Play, Career, the first level button.
    const char* const steps[] = {
        "/Canvas/Menus/MainMenu/AnimationHolder/PlayButton",
        "/Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder/CareerBtn",
        "/Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/Levels/Level1"};
    for (const char* step : steps) {
        if (!Press(*world, step)) {
            state.SkipWithError((std::string("cannot press ") + step).c_str());
            return;
        }
        world->RunSeconds(1.0);
    }
    for (int i = 0; i < 600 && world->FindAny("/Canvas/PopUps/PopUpGoal") == nullptr; ++i)
        world->Step();
    world->RunSeconds(1.5);
    if (!Press(*world, "/Canvas/PopUps/PopUpGoal/AnimationHolder/PlayButton")) {
        state.SkipWithError("the level's goal pop-up did not come");
        return;
    }
    world->RunSeconds(2.0); // the first customer is at the counter
    Frames(state, *world);
    state.SetLabel(world->activeScene() != nullptr ? world->activeScene()->path() : "no scene");
    holder.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

// The main menu's level list of world 1, as a player with 20 levels won sees
// it: 60 buttons with their numbers, stars and locks, the next level's
// sparkle pulsing (so every frame changes a little), the header's labels.
void BM_LevelListFrame(benchmark::State& state) {
    std::unique_ptr<World> holder;
    World* world = nullptr;
    const std::filesystem::path data = ScratchData("bc-bench-list");
    if (!StartGame(world, holder, data, state)) return;
    std::array<ProgressRecord::WorldEntries, ProgressRecord::WORLD_COUNT> record = ProgressRecord::Fresh();
    for (std::size_t level = 0; level < 20; ++level)
        record[0][level] = std::to_string(level % 3 + 1);
    record[0][20] = "0";
    PlayerPrefs::SetString("AllLevels", ProgressRecord::Join(record));
    if (GlobalVariables* globals = GlobalVariables::Instance()) globals->ReadLevels();
    for (const char* step :
         {"/Canvas/Menus/MainMenu/AnimationHolder/PlayButton",
          "/Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder/CareerBtn"}) {
        if (!Press(*world, step)) {
            state.SkipWithError((std::string("cannot press ") + step).c_str());
            return;
        }
        world->RunSeconds(1.0);
    }
    Frames(state, *world);
    holder.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelListFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

// A level-selection page as the menus will have it: 60 buttons in a grid of
// 5, each with its number, three stars and a lock, over the main menu.
void BM_LevelMenuFrame(benchmark::State& state) {
    std::unique_ptr<World> holder;
    World* world = nullptr;
    const std::filesystem::path data = ScratchData("bc-bench-menu");
    if (!StartGame(world, holder, data, state)) return;
    GameObject* canvas = world->Find("/Canvas");
    if (canvas == nullptr) {
        state.SkipWithError("no canvas");
        return;
    }
    GameObject* page = canvas->CreateChild("Levels");
    page->rectTransform.sizeDelta = {1000.0f, 1800.0f};
    page->AddComponent<Image>()->sprite = "Sprites/UI/Panel";
    for (int n = 0; n < 60; ++n) {
        GameObject* button = page->CreateChild("Level" + std::to_string(n + 1));
        button->rectTransform.sizeDelta = {170.0f, 170.0f};
        button->rectTransform.anchoredPosition = {-400.0f + 200.0f * static_cast<float>(n % 5),
                                                  800.0f - 140.0f * static_cast<float>(n / 5)};
        button->AddComponent<Image>()->sprite = "Sprites/UI/ButtonRoundBlue";
        button->AddComponent<Button>();
        GameObject* label = button->CreateChild("Number");
        label->rectTransform.sizeDelta = {150.0f, 90.0f};
        Text* text = label->AddComponent<Text>();
        text->text = std::to_string(n + 1);
        text->fontSize = 64;
        text->alignment = TextAnchor::MiddleCenter;
        for (int s = 0; s < 3; ++s) {
            GameObject* star = button->CreateChild("Star" + std::to_string(s));
            star->rectTransform.sizeDelta = {48.0f, 48.0f};
            star->rectTransform.anchoredPosition = {-50.0f + 50.0f * static_cast<float>(s), -70.0f};
            star->AddComponent<Image>()->sprite = s < n % 4 ? "Sprites/UI/StarFull" : "Sprites/UI/StarEmpty";
        }
        GameObject* lock = button->CreateChild("Lock");
        lock->rectTransform.sizeDelta = {80.0f, 80.0f};
        lock->AddComponent<Image>()->sprite = "Sprites/UI/Lock";
        lock->SetActive(n >= 20);
    }
    Frames(state, *world);
    holder.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelMenuFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
