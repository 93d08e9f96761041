/*
 * Copies a landscape's look into the shared render settings whenever it is enabled. Nothing is put
 * back on disable, so the settings stay until something else changes them.
 */
#include "content/menu/LandscapeLook.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace hg::content {

void LandscapeLook::OnEnable() {
    engine::RenderSettings::SetSkybox(sky);
    engine::RenderSettings::SetFog(fogDensity > 0.0f);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogColor(fog);
    engine::RenderSettings::SetFogDensity(fogDensity);
    engine::RenderSettings::SetAmbientLight(ambient);
    // Without a living sun the previous one stays set.
    if (sun.Alive()) {
        engine::RenderSettings::SetSun(sun.get());
    }
}

} // namespace hg::content
