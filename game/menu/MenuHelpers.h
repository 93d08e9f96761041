#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <string_view>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The shared button click that every menu button plays before it acts. A scene without a sound controller
// stays silent rather than stopping the button's action half-way.
void menuClick();

// Shows or hides a scene object that may already have gone with its scene (a screen switched off while the
// menu unloads).
void setActiveIfAlive(const engine::Ref<engine::GameObject>& object, bool on);

// Whether `index` names an entry of a list of `size`.
inline bool inList(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A saved index that names no entry of the screen's list: logs it and gives the first entry instead.
int savedIndexOrFirst(int saved, std::size_t size, std::string_view key, std::string_view screen);

} // namespace hg::game
