#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace hg::engine {
class GameObject;
class Image;
} // namespace hg::engine

namespace hg::game {

// The stage screen's rating: lights as many of its three stars as the best win of the stage on show earned
// (saved under "StageStars1".."StageStars3"); none for a stage not yet won.
class StageStars final : public engine::Component {
public:
    // One display animal per stage; the active one is the stage on show.
    std::vector<engine::Ref<engine::GameObject>> stageAnimals;
    std::array<engine::Ref<engine::Image>, 3> stars;

    void LateUpdate() override;

    // The stage on show, 1..3, or 0 when no animal is.
    int StageShown() const;
};

} // namespace hg::game
