#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace hg::engine {

float Time::deltaTime() {
    auto& t = World::current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return World::current().time().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float s) {
    World::current().time().fixedDeltaTime = s;
}
float Time::timeScale() {
    return World::current().time().timeScale;
}
void Time::setTimeScale(float s) {
    World::current().time().timeScale = s < 0 ? 0 : s;
}
float Time::time() {
    return static_cast<float>(World::current().time().time);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::current().time().realtimeSinceStartup);
}
long Time::frameCount() {
    return World::current().time().frameCount;
}

} // namespace hg::engine
