/*
 * Draws a label whose alpha follows a clock that moves only when Render is called, so a label that
 * is not drawn does not fade.
 */
#include "game/level/GUILabelFade.h"

#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

namespace hg::game {

using engine::GUI;

namespace {

const engine::GUIStyle& stageText(const engine::GUISkinRef& skin) {
    return skin ? skin->GetStyle("stageText") : engine::GUIStyle::None();
}

} // namespace

GUILabelFade::GUILabelFade(float dur, std::string txt, const engine::Rect& rect, engine::GUISkinRef skin,
                           bool fadingIn)
    : guiSkin(std::move(skin)), duration(dur), durCount(fadingIn ? dur : 0.0f), text(std::move(txt)),
      pos(rect), fadeIn(fadingIn) {}

void GUILabelFade::Render(const glm::vec4& prevColor) {
    if (hasCompleted) {
        if (fadeIn) {
            GUI::Label(pos, text, stageText(guiSkin));
        }
        return;
    }
    const float dt = engine::Time::deltaTime();
    // For a fade-in of 5 seconds the clock runs from 5 to 0: alpha is 0 at 5 and 0.5 at 2.5.
    durCount += fadeIn ? -dt : dt;
    float alpha = 0.0f;
    if (durCount < 0.0f) {
        durCount = 0.0f;
        alpha = fadeIn ? 1.0f : 0.0f;
    } else {
        if (durCount > duration) {
            durCount = duration;
        }
        // Exactly 0 is the end of a fade-in (or a zero duration): no division then.
        alpha = durCount == 0.0f ? (fadeIn ? 1.0f : 0.0f) : 1.0f - durCount / duration;
    }
    GUI::setColor({prevColor.r, prevColor.g, prevColor.b, alpha});
    // The exact comparison works because the end of the fade-in assigns 1.0 itself. Flipping the
    // flag with the clock at 0 makes the fade-out start from full alpha.
    if ((alpha == 1.0f && fadeIn) || (alpha == 0.0f && !fadeIn)) {
        fadeIn = false;
    }
    GUI::Label(pos, text, stageText(guiSkin));
    GUI::setColor(prevColor);
}

} // namespace hg::game
