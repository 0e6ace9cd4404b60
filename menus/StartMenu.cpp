#include "menus/StartMenu.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"
#include "shell/MessageId.h"
#include "shell/Messenger.h"
#include "state/GlobalVariables.h"

namespace bc {

void StartMenu::Describe(TypeInfo<StartMenu>& t) {
    t.Field("coinsLabel", &StartMenu::coinsLabel).Method("PlayFirstLevel", &StartMenu::PlayFirstLevel);
}

void StartMenu::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Switch_HallMusic();
    ShowCoins();
    Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, Callback(this, &StartMenu::ShowCoins));
    listening_ = true;
}

void StartMenu::OnDestroy() {
    if (listening_)
        Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Callback(this, &StartMenu::ShowCoins));
}

void StartMenu::ShowCoins() {
    GlobalVariables* globals = GlobalVariables::Instance();
    if (coinsLabel != nullptr && globals != nullptr)
        coinsLabel->SetText(std::to_string(globals->coinsNumNum()));
}

void StartMenu::PlayFirstLevel() {
    GlobalVariables::GameplayMode = 1;
    GlobalVariables::numberOfWorldSelected = 1;
    GlobalVariables::currentLevel = 1;
    GlobalVariables::SceneToLoad = 1;
    World::Current().sceneManager().LoadScene(LOADING_SCENE);
}

} // namespace bc
