#include "game/shooting/TargetDetector.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "kit/Gun.h"

namespace hg::game {

const engine::MethodTable& TargetDetector::methods() {
    static const engine::MethodTable table =
        engine::MethodTable::of<TargetDetector>().add("Delay", &TargetDetector::Delay);
    return table;
}

void TargetDetector::Awake() {
    Singleton<GameController>::Instance().ref_TargetDetector = *this;
}

void TargetDetector::Start() {
    gun = gameObject().GetComponent<kit::Gun>();
    Invoke("Delay", 1.0f);
}

void TargetDetector::Delay() {
    OnStart.Invoke();
}

} // namespace hg::game
