/*
 * Exposes one scene-loading method under a string name, by which the intro animation can reach it.
 */
#include "shell/startup/IntroLoading.h"

#include "engine/core/World.h"

namespace bc {

void IntroLoading::Describe(TypeInfo<IntroLoading>& t) {
    t.Method("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

void IntroLoading::LoadSpashScreen() {
    World::Current().sceneManager().LoadScene("Splash");
}

} // namespace bc
