#include "engine/ui/Scrollbar.h"

#include "engine/ui/Track.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {
Track trackOf(const RectTransform* rt, Scrollbar::Direction d) {
    const bool vertical = d == Scrollbar::Direction::BottomToTop || d == Scrollbar::Direction::TopToBottom;
    const bool reversed = d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
    return Track(rt ? rt->screenRect() : Rect{}, vertical, reversed);
}
} // namespace

float Scrollbar::snap(float v) const {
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

void Scrollbar::set(float v, bool notify) {
    v = snap(v);
    const bool changed = v != value_;
    value_ = v;
    updateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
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
        trackOf(nullptr, direction).anchors(from, from + size_, h->anchorMin, h->anchorMax);
    }
}

float Scrollbar::valueAt(glm::vec2 screen) const {
    const Track t = trackOf(rectTransform(), direction);
    const float handle = t.length * size_;
    const float travel = t.length - handle;
    if (travel <= 0) {
        return value_;
    }
    return (t.along(screen) - grip_ - handle * 0.5f) / travel;
}

void Scrollbar::pointerDown(glm::vec2 screen) {
    const Track t = trackOf(rectTransform(), direction);
    const float handle = t.length * size_;
    const float centre = value_ * (t.length - handle) + handle * 0.5f;
    const float at = t.along(screen);
    grip_ = std::abs(at - centre) <= handle * 0.5f ? at - centre : 0.0f;
    setValue(valueAt(screen));
}

void Scrollbar::pointerDrag(glm::vec2 screen) {
    setValue(valueAt(screen));
}

} // namespace hg::engine
