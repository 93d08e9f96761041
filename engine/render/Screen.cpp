/*
 * Holds the view size and sleep timeout in file-wide variables, shared by the whole process rather
 * than kept per world.
 */
#include "engine/render/Screen.h"

namespace hg::engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
int gSleepTimeout = Screen::kSystemSetting;
} // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetSize(int w, int h) {
    // At least 1, because Canvas::ScaleFactor() takes the logarithm of both sizes.
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}

int Screen::SleepTimeout() {
    return gSleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
    gSleepTimeout = seconds < kSystemSetting ? kSystemSetting : seconds;
}

} // namespace hg::engine
