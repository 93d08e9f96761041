#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hg::engine {
class Button;
class GameObject;
} // namespace hg::engine

namespace hg::game {

// The two arrows of a screen that steps through a list of models: at either end of the list the arrow that
// leads nowhere is shown disabled (greyed, no click), by which model is on show.
class ListArrows final : public engine::Component {
public:
    engine::Ref<engine::Button> left, right;
    // The screen's models, in list order; the one active is the one shown.
    std::vector<engine::Ref<engine::GameObject>> models;

    void LateUpdate() override;

    // The index of the model shown, -1 when none is.
    int ShownIndex() const;
};

} // namespace hg::game
