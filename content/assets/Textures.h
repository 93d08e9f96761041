#pragma once

#include "engine/render/Texture.h"

namespace hg::content {

// The scope's lens, square: black all round a clear circle with a smooth edge and a soft dark rim inside it.
// The reticle is drawn over it by the screen, so its lines stay one pixel fine at any size.
engine::TextureRef makeScopeOverlay();
// A few pixels of opaque black: the blinds either side of the scope's lens.
engine::TextureRef makeBlack();
// A round dot for the mini-map's markers and the sights.
engine::TextureRef makeRoundDot();
// The hit marker: four short strokes on the diagonals round an empty middle, where the sights are.
engine::TextureRef makeHitMarker();
// The mini-map's predator marker, a diamond, and the player's own, an arrowhead pointing up (ahead).
engine::TextureRef makeMapDiamond();
engine::TextureRef makeMapPlayer();
// The edge arrow pointing `step` of `steps` turns anticlockwise from the right.
engine::TextureRef makeEdgeArrow(int step, int steps);

// A red arc on a ring round the sights, pointing the way a shot came from: sector 0 of `sectors` straight
// ahead (the top of the screen), the others clockwise from it.
engine::TextureRef makeHitArc(int sector, int sectors);

} // namespace hg::content
