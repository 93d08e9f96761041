#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace hg::engine {

namespace {
RenderScene& scene() {
    return World::current().service<RenderScene>();
}
} // namespace

MaterialRef RenderSettings::skybox() {
    return scene().skybox;
}
void RenderSettings::setSkybox(MaterialRef m) {
    scene().skybox = std::move(m);
}
bool RenderSettings::fog() {
    return scene().fog;
}
void RenderSettings::setFog(bool on) {
    scene().fog = on;
}
FogMode RenderSettings::fogMode() {
    return scene().fogMode;
}
void RenderSettings::setFogMode(FogMode m) {
    scene().fogMode = m;
}
glm::vec4 RenderSettings::fogColor() {
    return scene().fogColor;
}
void RenderSettings::setFogColor(const glm::vec4& c) {
    scene().fogColor = c;
}
float RenderSettings::fogDensity() {
    return scene().fogDensity;
}
// A negative density would make fog thin out with distance.
void RenderSettings::setFogDensity(float d) {
    scene().fogDensity = std::max(0.0f, d);
}
float RenderSettings::fogStartDistance() {
    return scene().fogStartDistance;
}
void RenderSettings::setFogStartDistance(float d) {
    scene().fogStartDistance = d;
}
float RenderSettings::fogEndDistance() {
    return scene().fogEndDistance;
}
void RenderSettings::setFogEndDistance(float d) {
    scene().fogEndDistance = d;
}
glm::vec4 RenderSettings::ambientLight() {
    return scene().ambientLight;
}
void RenderSettings::setAmbientLight(const glm::vec4& c) {
    scene().ambientLight = c;
}
Light* RenderSettings::sun() {
    return scene().activeSun();
}
void RenderSettings::setSun(Light* l) {
    scene().sun = Ref<Light>(l);
}

} // namespace hg::engine
