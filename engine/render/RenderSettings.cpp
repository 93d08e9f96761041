/*
 * Static accessors over the RenderScene service of the current world. They keep no state of their
 * own: each call looks the service up again through scene(), so a value set while one world is
 * current is not carried into another. Most setters store what they are given; fog density is
 * clamped, and the sun is read through a fallback.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace hg::engine {

namespace {
RenderScene& scene() {
    return World::Current().service<RenderScene>();
}
} // namespace

MaterialRef RenderSettings::Skybox() {
    return scene().skybox;
}
void RenderSettings::SetSkybox(MaterialRef m) {
    scene().skybox = std::move(m);
}
bool RenderSettings::Fog() {
    return scene().fog;
}
void RenderSettings::SetFog(bool on) {
    scene().fog = on;
}
FogMode RenderSettings::fogMode() {
    return scene().fogMode;
}
void RenderSettings::SetFogMode(FogMode m) {
    scene().fogMode = m;
}
glm::vec4 RenderSettings::FogColor() {
    return scene().fogColor;
}
void RenderSettings::SetFogColor(const glm::vec4& c) {
    scene().fogColor = c;
}
float RenderSettings::FogDensity() {
    return scene().fogDensity;
}
// A negative density would make fog thin out with distance.
void RenderSettings::SetFogDensity(float d) {
    // std::max yields its first argument when the comparison fails, so a NaN density is stored as
    // 0, just like -0.5.
    scene().fogDensity = std::max(0.0f, d);
}
float RenderSettings::FogStartDistance() {
    return scene().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float d) {
    scene().fogStartDistance = d;
}
float RenderSettings::FogEndDistance() {
    return scene().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float d) {
    scene().fogEndDistance = d;
}
glm::vec4 RenderSettings::AmbientLight() {
    return scene().ambientLight;
}
void RenderSettings::SetAmbientLight(const glm::vec4& c) {
    scene().ambientLight = c;
}
// Asks ActiveSun() instead of reading the sun field, so after SetSun(nullptr) this can still
// return a light.
Light* RenderSettings::Sun() {
    return scene().ActiveSun();
}
void RenderSettings::SetSun(Light* l) {
    scene().sun = Ref<Light>(l);
}

} // namespace hg::engine
