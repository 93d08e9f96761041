#pragma once

#include "engine/core/Service.h"

#include <string>

namespace hg::engine {

class World;

// One line of news for the player, drawn over whatever scene is up for a few seconds of unscaled time,
// without taking the pointer or pausing anything. The engine draws it; the game says what it says.
class ToastService final : public Service {
public:
    explicit ToastService(World& world);

    // Shows the text from the next frame on for `seconds`, replacing any shown now.
    void show(std::string text, double seconds = 6.0);
    // What is on screen now (or waits for its first frame); empty when nothing is.
    const std::string& text() const { return text_; }

    // Before the GUI pass closes, so the line is drawn over everything the scene drew.
    ServicePlace place() const override;
    void EndGui() override;

private:
    World& world_;
    std::string text_;
    double seconds_ = 0;
    double shownAt_ = -1; // unscaled time of its first frame; -1 before it
};

} // namespace hg::engine
