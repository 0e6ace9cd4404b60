// libFuzzer target for the scene and prefab loader, through the entry points the game uses:
// the input is stored as a scene file and loaded as the active scene (built, references
// resolved, awakened and started with one frame), its first root is copied with Instantiate,
// and the same text is instantiated as a prefab file. The game's prefabs, sprites and
// animations are there for the input to name.
//
// A load that fails must say why; nothing may crash, leak or hit undefined behaviour.

#include "engine/anim/AnimTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

bc::World& FuzzWorld() {
    static bc::World* world = [] {
        bc::RegisterUiTypes();
        bc::RegisterAnimTypes();
        bc::WorldOptions options;
        options.assetsDir = bc::fuzz::ScratchAssets({"Prefabs", "Sprites", "Animations"});
        auto* w = new bc::World(options); // lives as long as the process
        bc::InstallSceneLoader(*w);
        w->sceneManager().RegisterScene("Scenes/Empty", [](bc::Scene&, std::string&) { return true; });
        return w;
    }();
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bc::fuzz::QuietLog();
    bc::World& world = FuzzWorld();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path& assets = world.options().assetsDir;
    bc::fuzz::WriteFile(assets / "Scenes" / "Fuzz.json", text);
    bc::fuzz::WriteFile(assets / "Fuzz.json", text);

    std::string error;
    if (world.sceneManager().LoadSceneNow("Scenes/Fuzz", &error)) {
        bc::Scene* scene = world.activeScene();
        if (scene == nullptr) bc::fuzz::Fail("fuzz_scene", "a loaded scene is not active", "");
        if (!scene->roots().empty()) {
            bc::GameObject& first = *scene->roots().front();
            (void)bc::Instantiate(first, &first);
        }
        world.Step();
    } else if (error.empty()) {
        bc::fuzz::Fail("fuzz_scene", "a scene was refused without a reason", std::string(text));
    }
    std::unique_ptr<bc::GameObject> prefab = bc::SceneLoader(assets).BuildPrefab("Fuzz", error);
    if (prefab == nullptr && error.empty())
        bc::fuzz::Fail("fuzz_scene", "a prefab was refused without a reason", std::string(text));
    (void)bc::Instantiate("Fuzz", nullptr); // placed in the active scene
    // Nothing of this input outlives it: the next one starts from an empty scene.
    if (!world.sceneManager().LoadSceneNow("Scenes/Empty", &error))
        bc::fuzz::Fail("fuzz_scene", "the empty scene does not load", error);
    return 0;
}
