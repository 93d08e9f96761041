#pragma once

#include "engine/render/Texture.h"

namespace hg::content {

// The scope's view: black all round a clear circle, with fine cross hairs.
engine::TextureRef makeScopeOverlay();
// A round dot for the mini-map's markers and the sights.
engine::TextureRef makeRoundDot();

} // namespace hg::content
