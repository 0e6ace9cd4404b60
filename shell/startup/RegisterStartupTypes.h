#pragma once

namespace bc {

// Registers the start-up and scene-flow components (GameCtrl, SplashCtrl,
// LoadingSceneCtrl, IntroLoading, SceneFlowEvents) with the type registry,
// once per process.
void RegisterStartupTypes();

} // namespace bc
