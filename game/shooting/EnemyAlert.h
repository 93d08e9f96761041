#pragma once

#include "engine/core/Component.h"

namespace hg::game {

// A marker on a soldier that the scene can look for; it does nothing itself.
class EnemyAlert final : public engine::Component {};

} // namespace hg::game
