#include "game/shooting/CamRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hg::game {

void CamRotate::Update() {
    transform().Rotate({0, rotationSpeed * engine::Time::deltaTime(), 0});
}

} // namespace hg::game
