#pragma once

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace hg::engine {

// A view into the scene. Enabled cameras on active objects draw in depth order, lowest first; a later camera
// draws over the earlier ones.
//
// Screen points are in pixels of the whole screen (Screen::width/height), origin bottom left, y up; the z of
// a screen point is the distance in front of the camera along its forward axis. The camera looks down its
// transform's +Z with +Y up and +X right; its scale is ignored.
class Camera final : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 3000.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    // Part of the screen drawn into, normalised: x, y, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Layers drawn (bit per GameObject::layer).
    int cullingMask = ~0;

    void OnEnable() override;
    void OnDisable() override;

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Viewport points are normalised to the camera's rect: (0,0) bottom left, (1,1) top right.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    // Enabled cameras on active objects of the current world, lowest depth first (equal depths in the order
    // they were enabled).
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();
    // The first of allCameras tagged "MainCamera", or nullptr.
    static Camera* main();
};

} // namespace hg::engine
