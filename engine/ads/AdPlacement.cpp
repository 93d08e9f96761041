/*
 * Maps the ad size and position enums to canvas numbers for layout and to lower-case words. The
 * switches name each enumerator and have no default branch, so a compiler can warn when a new one
 * is left out. The return after a switch catches a value outside the enum, such as one cast from
 * an integer, and gives the same result as the first case.
 */
#include "engine/ads/AdPlacement.h"

namespace hg::engine {

glm::vec2 adSizeOnCanvas(AdSize size, float canvasWidth) {
    switch (size) {
    case AdSize::Banner:
        return {320, 50};
    case AdSize::SmartBanner:
        return {canvasWidth, 50};
    case AdSize::AdaptiveBanner:
        return {canvasWidth, 64};
    case AdSize::MediumRectangle:
        return {300, 250};
    }
    return {320, 50};
}

// With one pair as both anchor and pivot, the view stays inside the canvas: TopRight gives (1, 1),
// so its top right corner meets the canvas's.
glm::vec2 adAnchor(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1.0f};
    case AdPosition::Bottom:
        return {0.5f, 0.0f};
    case AdPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdPosition::TopRight:
        return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
        return {0.0f, 0.0f};
    case AdPosition::BottomRight:
        return {1.0f, 0.0f};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    }
    return {0.5f, 1.0f};
}

const char* adSizeName(AdSize size) {
    switch (size) {
    case AdSize::Banner:
        return "banner";
    case AdSize::SmartBanner:
        return "smart banner";
    case AdSize::AdaptiveBanner:
        return "adaptive banner";
    case AdSize::MediumRectangle:
        return "medium rectangle";
    }
    return "banner";
}

const char* adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "top left";
    case AdPosition::TopRight:
        return "top right";
    case AdPosition::BottomLeft:
        return "bottom left";
    case AdPosition::BottomRight:
        return "bottom right";
    case AdPosition::Center:
        return "center";
    }
    return "top";
}

} // namespace hg::engine
