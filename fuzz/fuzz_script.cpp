// libFuzzer target for the driver's script reading: the input is a scenario, run by a driver
// with the engine's and the services' commands on a world of a few objects (a button, a label,
// an input field). Every line is split and run as the executable runs it; only the commands that
// advance the clock are bounded here, by parsing their arguments as the driver does and then
// stepping at most a few frames, so a long wait costs no time.
//
// A run must end with 0, 1 or 2; a failure of the run must have said why; nothing may crash,
// leak or hit undefined behaviour.

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ServiceCommands.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using bc::Driver;

constexpr long MOST_FRAMES = 3;

void BoundClockCommands(Driver& driver) {
    driver.AddCommand("frames", 1, 1, [](Driver& d, const Driver::Args& a) {
        d.StepFrames(std::min(Driver::ParseFrames(a[0], "frames"), MOST_FRAMES));
    });
    driver.AddCommand("wait", 1, 1, [](Driver& d, const Driver::Args& a) {
        d.StepFrames(std::min(d.FramesFor(Driver::ParseSeconds(a[0], "wait")), MOST_FRAMES));
    });
    driver.AddCommand("until", 2, 3, [](Driver& d, const Driver::Args& a) {
        if (a[1] != "active" && a[1] != "inactive") throw bc::ScriptError("until PATH active|inactive");
        const double max = a.size() > 2 ? Driver::ParseSeconds(a[2], "until") : 30.0;
        (void)d.StepUntil([&] { return d.FindObject(a[0]) != nullptr; },
                          std::min(max, static_cast<double>(MOST_FRAMES) * d.world().options().fixedStep));
    });
}

void BuildScene(bc::World& world) {
    world.sceneManager().RegisterScene("Scenes/Fuzz", [](bc::Scene& scene, std::string&) {
        bc::GameObject* canvas = scene.CreateRoot("Canvas");
        bc::GameObject* button = canvas->AddChild(std::make_unique<bc::GameObject>("Play"));
        button->AddComponent<bc::Button>();
        bc::GameObject* label = canvas->AddChild(std::make_unique<bc::GameObject>("Label"));
        label->AddComponent<bc::Text>()->text = "Clicks: 0";
        bc::GameObject* field = canvas->AddChild(std::make_unique<bc::GameObject>("Name"));
        field->AddComponent<bc::InputField>();
        bc::GameObject* hidden = canvas->AddChild(std::make_unique<bc::GameObject>("Hidden"));
        hidden->SetActive(false);
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        bc::RegisterUiTypes();
        return true;
    }();
    (void)ready;
    bc::fuzz::QuietLog();
    bc::World world;
    BuildScene(world);
    std::string error;
    if (!world.sceneManager().LoadSceneNow("Scenes/Fuzz", &error))
        bc::fuzz::Fail("fuzz_script", "the scene does not load", error);

    std::ostringstream out;
    std::ostringstream err;
    Driver driver(world, out, err);
    bc::InstallServiceCommands(driver);
    BoundClockCommands(driver);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    const int code = driver.Run(script, "fuzz.scenario");
    if (code != 0 && code != 1 && code != 2) bc::fuzz::Fail("fuzz_script", "an exit code out of range", "");
    if (code != 0 && err.str().empty()) bc::fuzz::Fail("fuzz_script", "a failed run said nothing", "");
    bc::PlayerPrefs::DeleteAll();
    return 0;
}
