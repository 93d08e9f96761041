#pragma once

#include <glm/vec2.hpp>

namespace hg::engine {

// Where an ad view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The sizes of ad views. Full-width sizes span the screen; the others are fixed in reference pixels.
enum class AdSize { Banner, SmartBanner, AdaptiveBanner, MediumRectangle };

// The size of an ad view on a 1280x720 reference canvas; full-width sizes get the canvas width.
glm::vec2 adSizeOnCanvas(AdSize size, float canvasWidth);
// The anchor (0..1 each way, y up) an ad view at this position is pinned to; also its pivot.
glm::vec2 adAnchor(AdPosition position);

const char* adSizeName(AdSize size);
const char* adPositionName(AdPosition position);

} // namespace hg::engine
