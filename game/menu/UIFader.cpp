/*
 * Fades an image in a routine: Fade turns the direction into a start and end alpha, and
 * FadeRoutine waits out the delay, then blends one step per frame.
 */
#include "game/menu/UIFader.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"

#include <glm/common.hpp>

namespace hg::game {

void UIFader::Awake() {
    hub().ref_UIFader = *this;
}

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img.get()) {
        return;
    }
    switch (fadeDir) {
    case FADE::FadeOut:
        co = StartRoutine(FadeRoutine(0.0f, 1.0f, fadeDuration, StartDelay, false));
        break;
    case FADE::FadeIn:
        co = StartRoutine(FadeRoutine(1.0f, 0.0f, fadeDuration, StartDelay, true));
        break;
    }
}

engine::Routine UIFader::FadeRoutine(float from, float to, float duration, float startDelay,
                                     bool disableAtEnd) {
    co_await engine::WaitForSeconds{startDelay};
    float t = 0.0f;
    engine::Image* image = img.get();
    if (!image) {
        co_return;
    }
    const glm::vec4 colour = image->color;
    image->SetEnabled(true);
    image->color = {colour.r, colour.g, colour.b, from};
    while (t < 1.0f) {
        image->color.a = glm::mix(from, to, t);
        // A fade of no length (or a negative one) ends at once instead of never.
        t = duration > 0.0f ? t + engine::Time::deltaTime() / duration : 1.0f;
        co_await engine::NextFrame{};
        // The image may be gone after a frame's wait, so it is looked up again before the next
        // write.
        image = img.get();
        if (!image) {
            co_return;
        }
    }
    // The loop stops before it draws t at 1 or more, so the exact end alpha is set here.
    image->color.a = to;
    image->SetEnabled(!disableAtEnd);
}

} // namespace hg::game
