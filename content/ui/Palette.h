#pragma once

#include <glm/vec4.hpp>

namespace hg::content {

// The colours every screen of the game is painted in: dark glass panels, a warm accent, green to go on,
// orange to unlock, red to stop, gold titles on light ink.
struct Palette {
    static constexpr glm::vec4 kGlass{0.06f, 0.08f, 0.07f, 0.78f};
    static constexpr glm::vec4 kGlassLight{0.12f, 0.15f, 0.13f, 0.85f};
    // The card of a dialog, nearly opaque so its text reads over any scene.
    static constexpr glm::vec4 kCard{0.08f, 0.1f, 0.09f, 0.94f};
    static constexpr glm::vec4 kGo{0.27f, 0.62f, 0.22f, 1.0f};
    static constexpr glm::vec4 kAccent{0.86f, 0.52f, 0.13f, 1.0f};
    static constexpr glm::vec4 kSlate{0.2f, 0.27f, 0.3f, 0.92f};
    static constexpr glm::vec4 kStop{0.72f, 0.2f, 0.14f, 1.0f};
    static constexpr glm::vec4 kGold{1.0f, 0.84f, 0.38f, 1.0f};
    static constexpr glm::vec4 kInk{0.92f, 0.94f, 0.9f, 1.0f};
    static constexpr glm::vec4 kMuted{0.7f, 0.74f, 0.7f, 1.0f};
};

} // namespace hg::content
