#include "engine/render/RenderCommands.h"

#include "engine/driver/Driver.h"
#include "engine/render/Offscreen.h"

namespace bc {

void InstallRenderCommands(Driver& driver) {
    driver.AddCommand("screenshot", 1, 1, [](Driver& d, const Driver::Args& args) {
        std::string error;
        // A frame that cannot be written is a fault of the run's setup (a
        // missing folder, no permission), not of the game: a script error.
        if (!SaveScreenshot(d.world(), args[0], &error)) throw ScriptError("screenshot: " + error);
    });
}

} // namespace bc
