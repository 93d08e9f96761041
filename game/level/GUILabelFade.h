#pragma once

#include "engine/ui/GUISkin.h"
#include "engine/ui/Rect.h"

#include <glm/vec4.hpp>

#include <string>

namespace hg::game {

// A text label of the immediate-mode GUI that fades in over its duration, then out over the same time, then
// stays drawn fully transparent. It keeps its own clock and advances it by the frame time on every Render,
// so it is drawn once per GUI pass.
class GUILabelFade {
public:
    // Set from outside: the label then stops fading and is drawn only if it was still fading in.
    bool hasCompleted = false;
    // Not read by anything; kept for the scene's use.
    bool fadeInComplete = false;
    bool fadeOutComplete = false;
    // Gives the style "stageText".
    engine::GUISkinRef guiSkin;

    GUILabelFade(float dur, std::string text, const engine::Rect& pos, engine::GUISkinRef skin, bool fadeIn);

    // Advances the fade and draws the label once, tinted by `prevColor` with the fade's alpha; the GUI colour
    // is `prevColor` again afterwards.
    void Render(const glm::vec4& prevColor);

    const std::string& LabelText() const { return text; }
    const engine::Rect& rect() const { return pos; }
    bool FadingIn() const { return fadeIn; }

private:
    float duration;
    // Runs down from `duration` while fading in and up from 0 while fading out.
    float durCount;
    std::string text;
    engine::Rect pos;
    bool fadeIn;
};

} // namespace hg::game
