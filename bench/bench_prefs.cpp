// The preference store: typed reads and writes in memory, and the commit at
// the end of a frame that changed 100 preferences (one SQLite transaction in
// WAL mode on a store of 1,000 keys).
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

using namespace bc;

// A store of 1,000 keys in a fresh directory for the length of a benchmark.
class Store {
public:
    Store() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-bench-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        if (!PlayerPrefs::Open(dir_)) throw std::runtime_error("cannot open the store");
        for (int i = 0; i < 1000; ++i)
            keys.push_back("key" + std::to_string(i));
        for (int i = 0; i < 1000; ++i)
            PlayerPrefs::SetInt(keys[static_cast<std::size_t>(i)], i);
        PlayerPrefs::Save();
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<std::string> keys;

private:
    std::filesystem::path dir_;
};

void BM_GetInt(benchmark::State& state) {
    Store store;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(store.keys[i], -1));
        i = (i + 1) % store.keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    Store store;
    PlayerPrefs::SetString("AllLevels", std::string(2000, 'x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetString("AllLevels"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString);

// A write that changes the value (the commit is not part of it).
void BM_SetInt(benchmark::State& state) {
    Store store;
    std::size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(store.keys[i], ++value);
        i = (i + 1) % store.keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

void BM_SetFloat(benchmark::State& state) {
    Store store;
    float value = 0.0f;
    for (auto _ : state)
        PlayerPrefs::SetFloat("musicVol", value += 0.001f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetFloat);

// The end of a frame in which `changes` preferences were written.
void BM_CommitChangedPrefs(benchmark::State& state) {
    Store store;
    const auto changes = static_cast<std::size_t>(state.range(0));
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++value;
        for (std::size_t i = 0; i < changes; ++i)
            PlayerPrefs::SetInt(store.keys[i], value);
        state.ResumeTiming();
        if (!PlayerPrefs::CommitPending()) state.SkipWithError("the commit failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommitChangedPrefs)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole empty frame with the store attached and 100 changes, as the game sees it.
void BM_FrameWith100Changes(benchmark::State& state) {
    Store store;
    World world;
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++value;
        for (std::size_t i = 0; i < 100; ++i)
            PlayerPrefs::SetInt(store.keys[i], value);
        state.ResumeTiming();
        world.Step();
    }
    if (PlayerPrefs::pendingCount() != 0) state.SkipWithError("the frame left changes pending");
}
BENCHMARK(BM_FrameWith100Changes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
