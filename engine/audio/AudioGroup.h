#pragma once

#include <cstddef>

namespace hg::engine {

// The mixer's output groups: every source sounds through one, and each group has its own gain, so that a game
// can turn all its effects down or off without touching its music (or the other way round).
enum class AudioGroup { Effects, Music };
inline constexpr std::size_t kAudioGroupCount = 2;

} // namespace hg::engine
