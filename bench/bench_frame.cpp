// One headless frame of a scene with 2,000 objects, 200 of them running a
// routine, a third with an updating component.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bc;

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime; }
};

struct Pulser : Component {
    int beats = 0;
    void Start() override { StartCoroutine(Beat()); }
    Routine Beat() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++beats;
            co_await NextFrame();
        }
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    GameObject* root = world.CreateObject("Root");
    // 40 groups of 50: a realistic depth rather than one flat list.
    for (int g = 0; g < 40; ++g) {
        GameObject* group = root->CreateChild("Group" + std::to_string(g));
        for (int i = 0; i < 49; ++i) {
            GameObject* o = group->CreateChild("Item" + std::to_string(i));
            if (i % 3 == 0) o->AddComponent<Spinner>();
            if (i % 10 == 0) o->AddComponent<Pulser>(); // 5 per group: 200 in all
        }
    }
    world.Step();
    state.counters["routines"] = static_cast<double>(world.routines().Count());
    for (auto _ : state)
        world.Step();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
