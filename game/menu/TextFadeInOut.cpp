#include "game/menu/TextFadeInOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <glm/common.hpp>

namespace hg::game {

void TextFadeInOut::Start() {
    StartRoutine(FadeInOut());
}

engine::Routine TextFadeInOut::FadeInOut() {
    co_await Fade(0.0f, 1.0f, fadeDuration);
    co_await Fade(1.0f, 0.0f, fadeDuration);
    world().Destroy(gameObject());
}

// The end level is never written: the last alpha set is that of the last frame before t reaches 1.
engine::Routine TextFadeInOut::Fade(float start, float end, float time) {
    const float speed = time > 0.0f ? 1.0f / time : 0.0f;
    float t = 0.0f;
    for (;;) {
        SetAlpha(glm::mix(start, end, t));
        co_await engine::NextFrame{};
        t = speed > 0.0f ? t + engine::Time::deltaTime() * speed : 1.0f;
        if (t >= 1.0f) {
            break;
        }
    }
}

void TextFadeInOut::SetAlpha(float alpha) {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) {
        return;
    }
    // A text in the renderer's default font has no material of its own to share: it fades by itself.
    if (text->font && text->font->material) {
        text->font->material->color.a = alpha;
    } else {
        text->color.a = alpha;
    }
}

} // namespace hg::game
