#pragma once

namespace hg::engine {

// How far an agent's path goes: to its destination, to the nearest point it can reach, or nowhere.
enum class NavMeshPathStatus { Complete, Partial, None };

} // namespace hg::engine
