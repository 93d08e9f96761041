#pragma once

namespace hg::engine {

// The size of the game's view in pixels. Headless it stays at the 1280x720 reference; the window backend sets
// it on every resize.
struct Screen {
    static int Width();
    static int height();
    static void SetSize(int w, int h);

    // Seconds of no input before the device may dim the screen; the window backend applies it.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int SleepTimeout();
    // Anything below kSystemSetting means the system's setting.
    static void SetSleepTimeout(int seconds);
};

} // namespace hg::engine
