#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

float Slider::constrain(float v) const {
    if (!std::isfinite(v)) {
        v = min_;
    }
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::nearbyint(v) : v;
}

void Slider::setMinValue(float v) {
    if (std::isfinite(v) && v != min_) {
        min_ = v;
        setValue(value_);
    }
}

void Slider::setMaxValue(float v) {
    if (std::isfinite(v) && v != max_) {
        max_ = v;
        setValue(value_);
    }
}

void Slider::setWholeNumbers(bool w) {
    if (w != whole_) {
        whole_ = w;
        setValue(value_);
    }
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
    const Track t = anchorTrack();
    const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (auto* f = fillRect.get()) {
        t.anchors(0.0f, n, f->anchorMin, f->anchorMax);
    }
    if (auto* h = handleRect.get()) {
        t.anchors(n, n, h->anchorMin, h->anchorMax);
    }
}

float Slider::trackPosition(glm::vec2 screen) const {
    const Track t = screenTrack();
    return t.length > 0 ? (t.along(screen) - grip_) / t.length : 0.0f;
}

void Slider::pointerDown(glm::vec2 screen) {
    grip_ = 0;
    if (auto* h = handleRect.get(); h && h->containsScreenPoint(screen)) {
        const Track t = screenTrack();
        grip_ = t.along(screen) - t.along(h->screenRect().center());
    }
    setValue(valueAt(screen));
}

float Slider::valueAt(glm::vec2 screen) const {
    return min_ + (max_ - min_) * std::clamp(trackPosition(screen), 0.0f, 1.0f);
}

} // namespace hg::engine
