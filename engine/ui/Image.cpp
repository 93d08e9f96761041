/*
 * Keeps an image's fill fraction within 0..1 and cuts its screen rectangle down to the filled
 * strip at the origin edge.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

void Image::SetFillAmount(float f) {
    // std::clamp would let NaN through, so a non-finite amount, even +infinity, becomes 0.
    fillAmount_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

Rect Image::FilledScreenRect() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Rect r = rt ? rt->ScreenRect() : Rect{};
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) {
        return r;
    }
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        // A 200 wide rectangle at x 100, filled 0.25 from the right, starts at 300 - 50 = 250.
        return {fillOrigin == Right ? r.XMax() - w : r.x, r.y, w, r.height};
    }
    const float h = r.height * fillAmount_;
    return {r.x, fillOrigin == Top ? r.YMax() - h : r.y, r.width, h};
}

} // namespace hg::engine
