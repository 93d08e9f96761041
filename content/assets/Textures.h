#pragma once

#include "engine/render/Texture.h"

namespace hg::content {

// The scope's view: black all round a clear circle, with fine cross hairs.
engine::TextureRef makeScopeOverlay();
// A round dot for the mini-map's markers and the sights.
engine::TextureRef makeRoundDot();
// The hit marker: four short strokes on the diagonals round an empty middle, where the sights are.
engine::TextureRef makeHitMarker();
// The mini-map's predator marker, a diamond, and the player's own, an arrowhead pointing up (ahead).
engine::TextureRef makeMapDiamond();
engine::TextureRef makeMapPlayer();
// The edge arrow pointing `step` of `steps` turns anticlockwise from the right.
engine::TextureRef makeEdgeArrow(int step, int steps);

} // namespace hg::content
