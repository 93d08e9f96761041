#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hg::game {

// A part that an animal expects on its own object (its animation player, audio source, collider). A part the
// scene left out is said once per part in the log, and the caller skips the step that needs it.
template <class T>
T* ownPart(const engine::Component& animal, std::string_view className, const char* what,
           std::vector<std::string>& saidMissing) {
    if (T* c = animal.gameObject().GetComponent<T>()) {
        return c;
    }
    if (std::find(saidMissing.begin(), saidMissing.end(), what) == saidMissing.end()) {
        saidMissing.emplace_back(what);
        engine::Debug::Logf("{} on '{}': no {} on the animal", className, animal.gameObject().name, what);
    }
    return nullptr;
}

} // namespace hg::game
