#pragma once

// Scene wiring: on an object that carries the Text to fade. It starts by itself and removes its object after
// two fades of fadeDuration seconds. The fade goes through the text's font material, so every text in the
// same font fades with it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hg::game {

// Fades a text in and then out once, then removes it.
class TextFadeInOut final : public engine::Component {
public:
    // Seconds of each of the two fades.
    float fadeDuration = 3.0f;

    void Start() override;

private:
    engine::Routine FadeInOut();
    engine::Routine Fade(float start, float end, float time);
    void SetAlpha(float alpha);
};

} // namespace hg::game
