/*
 * Small helpers shared by the menu screens, written to tolerate a missing sound controller, a
 * destroyed object or a stale saved index.
 */
#include "game/menu/MenuHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"

namespace hg::game {

void menuClick() {
    if (SoundController* sound = hub().ref_soundController.get()) {
        sound->BtnSound();
    } else {
        engine::Debug::Log("menu button: no sound controller for the click");
    }
}

void setActiveIfAlive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get()) {
        g->SetActive(on);
    }
}

// With 3 entries, a saved 3 or -1 gives 0. An empty list also gives 0, so callers still check the
// result before indexing. The saved value itself is not corrected.
int savedIndexOrFirst(int saved, std::size_t size, std::string_view key, std::string_view screen) {
    if (inList(saved, size)) {
        return saved;
    }
    engine::Debug::Logf("{}: saved {} {} names none of its {} entries, showing entry 0", screen, key, saved,
                        size);
    return 0;
}

} // namespace hg::game
