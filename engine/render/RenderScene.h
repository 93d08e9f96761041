#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/FogMode.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

#include <vector>

namespace hg::engine {

class Camera;
class Light;
class World;

// What the renderer reads besides the objects: the enabled cameras and lights, and the running scene's sky,
// fog and ambient light (see RenderSettings). The scene settings go back to their defaults when a scene is
// unloaded, so each scene's builder sets its own.
class RenderScene final : public Service {
public:
    // ---- scene settings ----
    MaterialRef skybox;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f; // linear fog
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    Ref<Light> sun; // unset: the first enabled light

    void ResetSettings();

    // ---- cameras and lights ----
    // Enabled cameras on active objects, lowest depth first; equal depths in the order they were enabled.
    std::vector<Camera*> Cameras() const;
    std::vector<Light*> Lights() const;
    // The sun if it is set and enabled, else the first enabled light, else nullptr.
    Light* ActiveSun() const;

    void CameraEnabled(Camera& c);
    void CameraDisabled(Camera& c);
    void LightEnabled(Light& l);
    void LightDisabled(Light& l);

    void SceneUnloaded() override { ResetSettings(); }

private:
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
};

} // namespace hg::engine
