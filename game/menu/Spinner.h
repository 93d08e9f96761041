#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hg::engine {
class Image;
}

namespace hg::game {

// A ring of dots in which a bright one runs round, trailing fainter ones: shows that something is going on
// from the first frame it is up, on real time, whatever the game's time scale.
class Spinner final : public engine::Component {
public:
    // The dots in the order the bright one visits them.
    std::vector<engine::Ref<engine::Image>> dots;
    // Real seconds the bright dot stays on each.
    float stepSeconds = 0.1f;

    void OnEnable() override;
    void Update() override;

    // The dot that is bright now.
    int Lead() const;

private:
    void Paint();

    float elapsed = 0.0f;
};

} // namespace hg::game
