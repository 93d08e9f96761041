/*
 * Gives static access to the clocks of the current world, whose state each call looks up afresh,
 * so a call without a current world throws.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace hg::engine {

// Inside a fixed step this returns the fixed step length, so that code shared by FixedUpdate and
// Update can use one call in both.
float Time::deltaTime() {
    auto& t = World::Current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return World::Current().time().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float s) {
    World::Current().time().fixedDeltaTime = s;
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
// Negative scales become 0, which stops scaled time but not real time.
void Time::SetTimeScale(float s) {
    World::Current().time().timeScale = s < 0 ? 0 : s;
}
float Time::time() {
    return static_cast<float>(World::Current().time().time);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realtimeSinceStartup);
}
long Time::FrameCount() {
    return World::Current().time().frameCount;
}

} // namespace hg::engine
