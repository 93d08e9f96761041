#pragma once

// Scene wiring: on any object of a menu scene, with img set to the full-screen fade image. Nothing in the
// game starts a fade; scene events and other components call Fade, directly or through the hub's
// ref_UIFader.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace hg::engine {
class Image;
}

namespace hg::game {

// Fades an image in or out.
class UIFader final : public engine::Component {
public:
    enum class FADE {
        FadeIn = 0,  // opaque to transparent, then the image is switched off
        FadeOut = 1, // transparent to opaque, and the image stays on
    };

    engine::Ref<engine::Image> img;
    // The last fade started; a new fade does not stop it.
    engine::RoutineHandle co;

    void Awake() override;

    // Without an image, or with a direction that is neither member, nothing happens.
    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);

private:
    engine::Routine FadeRoutine(float from, float to, float duration, float startDelay, bool disableAtEnd);
};

} // namespace hg::game
