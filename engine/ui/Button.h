#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace hg::engine {

// A click is a press and a release both on the button, in the same frame or apart; sliding off before
// releasing cancels it.
class Button final : public Selectable {
public:
    Event<> onClick;

protected:
    void PointerUp(glm::vec2 screen, bool overThis) override;
};

} // namespace hg::engine
