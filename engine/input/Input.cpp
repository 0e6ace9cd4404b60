/*
 * Forwards each static key query to the InputSystem service of whichever world is current at the
 * moment of the call, holding no state of its own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace bc {

namespace {

// Looks the world up on each call, so an answer is not tied to a world that has since been
// replaced. The null test short-circuits: without a world the query does not run and the result is
// false.
template <class F> bool Ask(F&& query) {
    World* world = World::CurrentOrNull();
    return world != nullptr && query(world->Service<InputSystem>());
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return Ask([key](const InputSystem& i) { return i.GetKey(key); });
}
bool Input::GetKeyDown(KeyCode key) {
    return Ask([key](const InputSystem& i) { return i.GetKeyDown(key); });
}
bool Input::GetKeyUp(KeyCode key) {
    return Ask([key](const InputSystem& i) { return i.GetKeyUp(key); });
}
bool Input::anyKey() {
    return Ask([](const InputSystem& i) { return i.anyKey(); });
}
bool Input::anyKeyDown() {
    return Ask([](const InputSystem& i) { return i.anyKeyDown(); });
}
bool Input::GetBackKey() {
    return Ask([](const InputSystem& i) { return i.GetBackKey(); });
}
bool Input::GetBackKeyDown() {
    return Ask([](const InputSystem& i) { return i.GetBackKeyDown(); });
}
bool Input::GetBackKeyUp() {
    return Ask([](const InputSystem& i) { return i.GetBackKeyUp(); });
}

} // namespace bc
