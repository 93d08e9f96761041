#include "content/menu/LandscapeLook.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace hg::content {

void LandscapeLook::OnEnable() {
    engine::RenderSettings::setSkybox(sky);
    engine::RenderSettings::setFog(fogDensity > 0.0f);
    engine::RenderSettings::setFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::setFogColor(fog);
    engine::RenderSettings::setFogDensity(fogDensity);
    engine::RenderSettings::setAmbientLight(ambient);
    if (sun.alive()) {
        engine::RenderSettings::setSun(sun.get());
    }
}

} // namespace hg::content
