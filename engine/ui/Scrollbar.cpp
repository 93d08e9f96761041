#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

float Scrollbar::constrain(float v) const {
    if (!std::isfinite(v)) {
        v = 0;
    }
    v = std::clamp(v, 0.0f, 1.0f);
    if (steps_ > 1) {
        const float k = static_cast<float>(steps_ - 1);
        v = std::nearbyint(v * k) / k;
    }
    return v;
}

void Scrollbar::setNumberOfSteps(int n) {
    n = std::max(0, n);
    if (n != steps_) {
        steps_ = n;
        setValue(value_);
    }
}

void Scrollbar::setSize(float s) {
    size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : size_;
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    if (auto* h = handleRect.get()) {
        const float from = value_ * (1 - size_);
        anchorTrack().anchors(from, from + size_, h->anchorMin, h->anchorMax);
    }
}

float Scrollbar::valueAt(glm::vec2 screen) const {
    const Track t = screenTrack();
    const float handle = t.length * size_;
    const float travel = t.length - handle;
    if (travel <= 0) {
        return value_;
    }
    return (t.along(screen) - grip_ - handle * 0.5f) / travel;
}

void Scrollbar::pointerDown(glm::vec2 screen) {
    const Track t = screenTrack();
    const float handle = t.length * size_;
    const float centre = value_ * (t.length - handle) + handle * 0.5f;
    const float at = t.along(screen);
    grip_ = std::abs(at - centre) <= handle * 0.5f ? at - centre : 0.0f;
    setValue(valueAt(screen));
}

} // namespace hg::engine
