#pragma once

#include "engine/render/FogMode.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

namespace hg::engine {

class Light;

// The running scene's sky, fog, ambient light and sun, read and changed by the game at run time. They belong
// to the current world's RenderScene and return to their defaults when a scene is unloaded.
struct RenderSettings {
    static MaterialRef skybox();
    static void setSkybox(MaterialRef m);
    static bool fog();
    static void setFog(bool on);
    static FogMode fogMode();
    static void setFogMode(FogMode m);
    static glm::vec4 fogColor();
    static void setFogColor(const glm::vec4& c);
    static float fogDensity();
    static void setFogDensity(float d);
    static float fogStartDistance();
    static void setFogStartDistance(float d);
    static float fogEndDistance();
    static void setFogEndDistance(float d);
    static glm::vec4 ambientLight();
    static void setAmbientLight(const glm::vec4& c);
    // The light set as sun, or else the first enabled light; nullptr without one.
    static Light* sun();
    static void setSun(Light* l);
};

} // namespace hg::engine
