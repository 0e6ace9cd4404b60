#pragma once
// The splash screen: counts application starts under "appStartedNumber",
// loads the main menu asynchronously and moves the progress bar once the load
// is past half way (below that the bar keeps the fill the scene gives it).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>

namespace bc {

struct AsyncOperation;
class Image;

class SplashCtrl : public Component {
public:
    static constexpr const char* APP_STARTED_KEY = "appStartedNumber";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr float PROGRESS_SHOWN_ABOVE = 0.49f;

    std::string sceneToLoad;  // the target scene, set when the splash starts
    int appStartedNumber = 0; // this start's count

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<SplashCtrl>& t);

private:
    Routine LoadTarget();

    Image* progressBar_ = nullptr;
    std::shared_ptr<AsyncOperation> loading_;
};

} // namespace bc
