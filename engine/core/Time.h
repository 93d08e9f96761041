#pragma once

namespace hg::engine {

// The frame's clocks. deltaTime is the real frame time clamped to kMaxDeltaTime and scaled by timeScale.
struct TimeState {
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;                 // scaled game time
    double unscaledTime = 0;         // real time since the first frame
    double realtimeSinceStartup = 0; // real clock
    long frameCount = 0;
    bool inFixedStep = false;
};

// Static facade the game reads time through.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static float timeScale();
    static void SetTimeScale(float s);
    static float time();
    static float realtimeSinceStartup();
    static long FrameCount();
};

} // namespace hg::engine
