#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "game/level/WaveAnimals.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <vector>

namespace hg::engine {
class Camera;
class Image;
class RectTransform;
} // namespace hg::engine

namespace hg::kit {
class GunHandler;
}

namespace hg::game {

// Arrows at the edge of the screen, one for each predator of the wave that is out of the picture, pointing
// the way to turn. None while the player looks through the scope.
class TargetArrows final : public engine::Component {
public:
    // The player's view, and the hands whose rifle says whether the scope is up.
    engine::Ref<engine::Camera> view;
    engine::Ref<kit::GunHandler> hands;
    // Arrow pool, children of a full-screen element; one arrow per predator, the rest hidden.
    std::vector<engine::Ref<engine::Image>> arrows;
    // One arrow picture per direction, evenly round from pointing right (+x), anticlockwise.
    std::vector<engine::SpriteRef> directions;
    // How far in from the screen's edge the arrows sit, reference pixels.
    float margin = 48.0f;
    // The on-screen controls an arrow must not cover (a FIRE button with an arrow on it reads as neither);
    // those switched off do not count.
    std::vector<engine::Ref<engine::RectTransform>> keepClear;

    void LateUpdate() override;

    // Where the arrow for a point at `local` in the camera's space goes (reference pixels from the bottom
    // left of a `screen`-sized canvas) and the way it points (a unit vector on screen); none when the point
    // is in the picture. `halfTan` is the tangent of half the vertical field of view, `aspect` width ÷
    // height. An arrow whose square of half-side `reach` would overlap one of `keepClear` slides along the
    // inset frame to the nearest spot clear of them all, still pointing the same way.
    struct Placement {
        glm::vec2 position;
        glm::vec2 direction;
    };
    static std::optional<Placement> PlaceFor(const glm::vec3& local, float halfTan, float aspect,
                                             glm::vec2 screen, float margin,
                                             std::span<const engine::Rect> keepClear = {},
                                             float reach = 0.0f);
    // The picture of `directions` for an arrow pointing along `direction`.
    static int DirectionIndex(glm::vec2 direction, int count);

private:
    bool Scoped() const;
    WaveAnimals animals;
};

} // namespace hg::game
