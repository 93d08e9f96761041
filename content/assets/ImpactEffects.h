#pragma once

#include "engine/core/Prefab.h"

namespace hg::content {

// What a bullet throws up where it lands, each facing out of the surface along +Z: a brown puff of dust on
// the ground, a red spray on an animal. The bits fly out and shrink away over a fraction of a second of game
// time (so the slow motion of the last bullet slows them too).
engine::Prefab makeDustPuff();
engine::Prefab makeBloodSpray();

} // namespace hg::content
