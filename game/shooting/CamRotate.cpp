/*
 * Scales rotationSpeed by the frame time, so the turn rate is the same at any frame rate.
 */
#include "game/shooting/CamRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/shooting/RigMotion.h"

namespace hg::game {

void CamRotate::Update() {
    rotation::spin(transform(), rotationSpeed * engine::Time::deltaTime());
}

} // namespace hg::game
