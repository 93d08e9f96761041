/*
 * Static input queries, each forwarded to the InputSystem of the current world. Nothing is stored
 * here, so the answers change with whichever world is current.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

namespace hg::engine {

namespace {
InputSystem& input() {
    // The lookup creates the service if this world has none yet.
    return World::Current().service<InputSystem>();
}
} // namespace

bool Input::GetKey(std::string_view name) {
    return input().key(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return input().KeyDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
    return input().KeyUp(name);
}
bool Input::AnyKey() {
    return input().AnyKey();
}
bool Input::AnyKeyDown() {
    return input().AnyKeyDown();
}
bool Input::GetMouseButton(int button) {
    return input().MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return input().MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return input().MouseButtonUp(button);
}
glm::vec3 Input::MousePosition() {
    const auto p = input().MousePosition();
    // Screen position is two-dimensional; z is always 0.
    return {p.x, p.y, 0.0f};
}
float Input::GetAxis(std::string_view name) {
    return input().Axis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return input().Axis(name);
}
int Input::TouchCount() {
    return static_cast<int>(input().Touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = input().Touches();
    // With two touches, 0 and 1 pass, while -1 and 2 are logged and give a default Touch. The
    // negative test must precede the cast to size_t below.
    if (index < 0 || index >= static_cast<int>(t.size())) {
        World::Current().log().Write(fmt::format("Input: no touch {} (there are {})", index, t.size()));
        return {};
    }
    return t[static_cast<size_t>(index)];
}
// Hands out a reference, so a caller that keeps touches for later frames should copy them.
const std::vector<Touch>& Input::Touches() {
    return input().Touches();
}

} // namespace hg::engine
