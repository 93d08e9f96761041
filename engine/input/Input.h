#pragma once

#include "engine/input/Touch.h"

#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace hg::engine {

// Static facade the game reads input through: Input::GetKeyDown("escape"), Input::GetAxis("Mouse X"). It
// reads the current world's InputSystem; see there for what "down" and the axes mean.
struct Input {
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool AnyKey();
    static bool AnyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left, y up; z is 0.
    static glm::vec3 MousePosition();
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static int TouchCount();
    // An index outside 0..touchCount()-1 is logged and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
};

} // namespace hg::engine
