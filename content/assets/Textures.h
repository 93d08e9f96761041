#pragma once

#include "engine/render/Texture.h"

namespace hg::content {

// The scope's view: black all round a clear circle, with fine cross hairs.
engine::TextureRef makeScopeOverlay();
// A round dot for the mini-map's markers and the sights.
engine::TextureRef makeRoundDot();

// A red arc on a ring round the sights, pointing the way a shot came from: sector 0 of `sectors` straight
// ahead (the top of the screen), the others clockwise from it.
engine::TextureRef makeHitArc(int sector, int sectors);

} // namespace hg::content
