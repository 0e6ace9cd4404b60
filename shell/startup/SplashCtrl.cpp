#include "shell/startup/SplashCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"

namespace bc {

void SplashCtrl::Describe(TypeInfo<SplashCtrl>& t) {
    t.Field("sceneToLoad", &SplashCtrl::sceneToLoad).Field("appStartedNumber", &SplashCtrl::appStartedNumber);
}

void SplashCtrl::Start() {
    // 1. The target scene.
    sceneToLoad = "MainScene";

    // 2. The progress bar's image.
    if (GameObject* bar = World::Current().Find(PROGRESS_BAR)) progressBar_ = bar->GetComponent<Image>();
    if (progressBar_ == nullptr) Log::Warning("[SplashCtrl] no image on an object named \"ProgressBar\"");

    // 3. The application-start counter (committed with the frame, not flushed here).
    appStartedNumber = PlayerPrefs::HasKey(APP_STARTED_KEY) ? PlayerPrefs::GetInt(APP_STARTED_KEY) + 1 : 1;
    PlayerPrefs::SetInt(APP_STARTED_KEY, appStartedNumber);

    // 4. The asynchronous load of the target scene.
    StartCoroutine(LoadTarget(), "LoadTarget");
}

Routine SplashCtrl::LoadTarget() {
    loading_ = World::Current().sceneManager().LoadSceneAsync(sceneToLoad);
    const std::shared_ptr<AsyncOperation> operation = loading_;
    const auto ended = [operation] { return operation->isDone || operation->failed; };
    co_await WaitUntil(ended);
}

// 5. The bar follows the load once it is past half way.
void SplashCtrl::Update() {
    if (loading_ != nullptr && progressBar_ != nullptr && loading_->progress > PROGRESS_SHOWN_ABOVE)
        progressBar_->SetFillAmount(loading_->progress);
}

} // namespace bc
