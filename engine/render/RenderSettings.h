#pragma once

#include "engine/render/FogMode.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

namespace hg::engine {

class Light;

// The running scene's sky, fog, ambient light and sun, read and changed by the game at run time. They belong
// to the current world's RenderScene and return to their defaults when a scene is unloaded.
struct RenderSettings {
    static MaterialRef Skybox();
    static void SetSkybox(MaterialRef m);
    static bool Fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode m);
    static glm::vec4 FogColor();
    static void SetFogColor(const glm::vec4& c);
    static float FogDensity();
    static void SetFogDensity(float d);
    static float FogStartDistance();
    static void SetFogStartDistance(float d);
    static float FogEndDistance();
    static void SetFogEndDistance(float d);
    static glm::vec4 AmbientLight();
    static void SetAmbientLight(const glm::vec4& c);
    // The light set as sun, or else the first enabled light; nullptr without one.
    static Light* Sun();
    static void SetSun(Light* l);
};

} // namespace hg::engine
