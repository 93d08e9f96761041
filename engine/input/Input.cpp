#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

namespace hg::engine {

namespace {
InputSystem& input() {
    return World::current().service<InputSystem>();
}
} // namespace

bool Input::GetKey(std::string_view name) {
    return input().key(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return input().keyDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
    return input().keyUp(name);
}
bool Input::anyKey() {
    return input().anyKey();
}
bool Input::anyKeyDown() {
    return input().anyKeyDown();
}
bool Input::GetMouseButton(int button) {
    return input().mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return input().mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return input().mouseButtonUp(button);
}
glm::vec3 Input::mousePosition() {
    const auto p = input().mousePosition();
    return {p.x, p.y, 0.0f};
}
float Input::GetAxis(std::string_view name) {
    return input().axis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return input().axis(name);
}
int Input::touchCount() {
    return static_cast<int>(input().touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = input().touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        World::current().log().write(fmt::format("Input: no touch {} (there are {})", index, t.size()));
        return {};
    }
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return input().touches();
}

} // namespace hg::engine
