#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace hg::engine {

// Something a canvas draws in its RectTransform's rectangle. An enabled graphic with raycastTarget set also
// catches the pointer: it takes pointer presses from whatever lies below it, even when it is transparent.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

} // namespace hg::engine
