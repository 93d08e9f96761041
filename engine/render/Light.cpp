/*
 * Registers the light with the world's RenderScene while it is enabled, and reads its direction
 * from the transform, so turning the object turns the light.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace hg::engine {

void Light::OnEnable() {
    world().service<RenderScene>().LightEnabled(*this);
}
void Light::OnDisable() {
    world().service<RenderScene>().LightDisabled(*this);
}

glm::vec3 Light::direction() const {
    return transform().Forward();
}

} // namespace hg::engine
