#include "engine/render/Screen.h"

namespace hg::engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
int gSleepTimeout = Screen::kSystemSetting;
} // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::setSize(int w, int h) {
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}

int Screen::sleepTimeout() {
    return gSleepTimeout;
}
void Screen::setSleepTimeout(int seconds) {
    gSleepTimeout = seconds < kSystemSetting ? kSystemSetting : seconds;
}

} // namespace hg::engine
