/*
 * Holds one notice and draws it in each EndGui until its time is up. show() only stores the text
 * and resets the clock; the first EndGui after it stamps the start time, and a later one clears
 * the text, which is also the sign that there is nothing to draw.
 */
#include "engine/ui/ToastService.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/GuiSystem.h"

#include <algorithm>

namespace hg::engine {

ToastService::ToastService(World& world) : world_(world) {
    world_.service<GuiSystem>(); // the pass it draws into
}

void ToastService::show(std::string text, double seconds) {
    text_ = std::move(text);
    seconds_ = seconds;
    // The countdown starts at the first drawn frame, so a long load after show() takes nothing off
    // the notice's time.
    shownAt_ = -1;
}

void ToastService::EndGui() {
    if (text_.empty()) {
        return;
    }
    const double now = world_.time().unscaledTime;
    if (shownAt_ < 0) {
        shownAt_ = now;
    } else if (now - shownAt_ >= seconds_) {
        text_.clear();
        return;
    }
    auto& gui = world_.service<GuiSystem>();
    // Whatever colours the scene's GUI left set are its own, not the notice's.
    const glm::vec4 color = gui.color, background = gui.backgroundColor, content = gui.contentColor;
    const bool enabled = gui.enabled;
    gui.color = gui.backgroundColor = gui.contentColor = glm::vec4(1.0f);
    gui.enabled = true;

    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::height());
    // A copy, so the changes below don't reach the shared skin.
    GUIStyle style = gui.DefaultSkin().box;
    style.alignment = TextAnchor::MiddleCenter;
    style.wordWrap = true;
    // 3% of the screen height but at least 14: a height of 720 gives 21, one of 400 gives 14.
    style.fontSize = std::max(14, static_cast<int>(h * 0.03f));
    style.normal.textColor = {1.0f, 0.93f, 0.75f, 1.0f};
    const float boxW = w * 0.8f, boxH = h * 0.09f;
    // On a 1280x720 screen the box is 1024 wide and starts at (128, 72).
    gui.box(Rect{(w - boxW) * 0.5f, h * 0.1f, boxW, boxH}, text_, style); // under a top banner

    gui.color = color;
    gui.backgroundColor = background;
    gui.contentColor = content;
    gui.enabled = enabled;
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace ToastService::place() const {
    return ServicePlace::Notices;
}

} // namespace hg::engine
