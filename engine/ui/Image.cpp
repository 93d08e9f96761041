#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

void Image::setFillAmount(float f) {
    fillAmount_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

Rect Image::filledScreenRect() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Rect r = rt ? rt->screenRect() : Rect{};
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) {
        return r;
    }
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        return {fillOrigin == Right ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    const float h = r.height * fillAmount_;
    return {r.x, fillOrigin == Top ? r.yMax() - h : r.y, r.width, h};
}

} // namespace hg::engine
