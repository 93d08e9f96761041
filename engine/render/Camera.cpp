/*
 * Converts points between world, viewport and screen pixels, builds the view and projection
 * matrices, and reports the camera to the RenderScene as it is enabled and disabled. Viewport
 * space is the hub: the screen conversions apply only the rect in pixels, the world conversions
 * apply the transform and the view's half extents at the point's depth, and the screen-to-world
 * pair and the rays chain them. Nothing is cached, so results follow the current transform, fields
 * and screen size.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {

// Smallest magnitude allowed for a depth or half height that ends up in a divisor.
constexpr float kMinExtent = 1e-6f;

float halfHeightAt(const Camera& c, float distance) {
    if (c.orthographic) {
        return c.orthographicSize;
    }
    // At 60 degrees and distance 10 this is tan(30°) * 10, about 5.77. A negative distance gives a
    // negative height.
    return std::tan(glm::radians(c.fieldOfView) * 0.5f) * distance;
}

} // namespace

void Camera::OnEnable() {
    world().service<RenderScene>().CameraEnabled(*this);
}
void Camera::OnDisable() {
    world().service<RenderScene>().CameraDisabled(*this);
}

int Camera::PixelWidth() const {
    // At least one pixel, so Aspect() and ScreenToViewportPoint never divide by zero when the rect
    // or screen has no size.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Width()) * rect.z)));
}
int Camera::PixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::height()) * rect.w)));
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed: view space looks down +Z, as the transform does. Clip z in -1..1 (OpenGL).
    if (orthographic) {
        const float h = orthographicSize;
        // A size of 5 at 16:9 gives a half width of about 8.89.
        const float w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const float halfH = halfHeightAt(*this, v.z);
    const float halfW = halfH * Aspect();
    // Maps 0..1 to -1..1 around the view's centre: x = 0.75 becomes 0.5, half way to the right
    // edge.
    const glm::vec3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    float halfH = orthographicSize;
    if (!orthographic) {
        // A point on the camera's plane has no perspective position; keep the numbers finite. Behind the
        // camera halfH is negative, which mirrors the point as the projection does.
        const float z = std::abs(local.z) < kMinExtent ? std::copysign(kMinExtent, local.z) : local.z;
        halfH = halfHeightAt(*this, z);
    }
    // Catches a zero orthographicSize, and also a perspective point at the camera's plane, where
    // 1e-6 * tan(30°) is again below the minimum. Keeping the sign keeps the mirroring behind the
    // camera.
    if (std::abs(halfH) < kMinExtent) {
        halfH = std::copysign(kMinExtent, halfH);
    }
    const float halfW = halfH * Aspect();
    // Undoes ViewportToWorldPoint: local.x equal to halfW gives 1, and 0 gives 0.5.
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    // Left edge of the rect in pixels. With a 1920 wide screen and a rect covering its right half,
    // x0 is 960 and pixel 1440 becomes (1440 - 960) / 960 = 0.5.
    const float x0 = static_cast<float>(Screen::Width()) * rect.x;
    const float y0 = static_cast<float>(Screen::height()) * rect.y;
    return {(s.x - x0) / static_cast<float>(PixelWidth()), (s.y - y0) / static_cast<float>(PixelHeight()),
            s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const float x0 = static_cast<float>(Screen::Width()) * rect.x;
    const float y0 = static_cast<float>(Screen::height()) * rect.y;
    return {x0 + v.x * static_cast<float>(PixelWidth()), y0 + v.y * static_cast<float>(PixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are all parallel to the view direction; perspective rays fan out from the
    // camera's position. The latter needs a non-zero near plane, or the direction has no length to
    // normalise.
    if (orthographic) {
        return {nearPoint, transform().Forward()};
    }
    return {nearPoint, nearPoint - transform().position()};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::vector<Camera*> Camera::AllCameras() {
    return World::Current().service<RenderScene>().Cameras();
}
int Camera::AllCamerasCount() {
    return static_cast<int>(AllCameras().size());
}

Camera* Camera::main() {
    // The list is sorted by depth, so among several tagged cameras the lowest depth wins.
    for (Camera* c : AllCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

} // namespace hg::engine
