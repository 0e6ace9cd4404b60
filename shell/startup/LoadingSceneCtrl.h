#pragma once
// The loading scene between the menus and a level: one second after it
// starts it loads the scene GlobalVariables::SceneToLoad selects (0 the main
// menu, 1 to 3 gameplay). Any other value leaves the player here.
//
// A gameplay scene that cannot be built does not leave the player on this
// screen: the loader's message is kept as `loadFailure` and the main menu is
// loaded instead, which shows it and takes it (TakeLoadFailure).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>

namespace bc {

class LoadingSceneCtrl : public Component {
public:
    static constexpr float DELAY_SECONDS = 1.0f;
    static constexpr const char* MAIN_SCENE = "Scenes/MainScene";
    static constexpr const char* GAMEPLAY_SCENE = "Scenes/GamePlay";

    // Why the last gameplay load failed, until the main menu takes it.
    static inline std::optional<std::string> loadFailure;
    [[nodiscard]] static std::optional<std::string> TakeLoadFailure();

    void Start() override;

    static void Describe(TypeInfo<LoadingSceneCtrl>& t);

private:
    Routine LoadSelected();
};

} // namespace bc
