/*
 * Converts between a scrollbar's value, the anchors of its handle and pointer positions. The
 * handle covers `size_` of the track, so the value runs over the remaining travel only, and
 * drawing and dragging must both use that same travel.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

float Scrollbar::Constrain(float v) const {
    if (!std::isfinite(v)) {
        v = 0;
    }
    v = std::clamp(v, 0.0f, 1.0f);
    if (steps_ > 1) {
        const float k = static_cast<float>(steps_ - 1);
        // With 5 steps k is 4, so 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        v = std::nearbyint(v * k) / k;
    }
    return v;
}

void Scrollbar::SetNumberOfSteps(int n) {
    n = std::max(0, n);
    if (n != steps_) {
        steps_ = n;
        // The present value may lie between the new stops, so it is snapped again, which can fire
        // onValueChanged.
        SetValue(value_);
    }
}

void Scrollbar::SetSize(float s) {
    size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : size_;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (auto* h = handleRect.get()) {
        const float from = value_ * (1 - size_);
        AnchorTrack().Anchors(from, from + size_, h->anchorMin, h->anchorMax);
    }
}

float Scrollbar::ValueAt(glm::vec2 screen) const {
    const Track t = ScreenTrack();
    const float handle = t.length * size_;
    const float travel = t.length - handle;
    // A handle as long as the track has nowhere to go; the value stays and the division by zero is
    // avoided.
    if (travel <= 0) {
        return value_;
    }
    return (t.Along(screen) - grip_ - handle * 0.5f) / travel;
}

void Scrollbar::PointerDown(glm::vec2 screen) {
    const Track t = ScreenTrack();
    const float handle = t.length * size_;
    const float centre = value_ * (t.length - handle) + handle * 0.5f;
    const float at = t.Along(screen);
    // Must be set before ValueAt, which subtracts it.
    grip_ = std::abs(at - centre) <= handle * 0.5f ? at - centre : 0.0f;
    SetValue(ValueAt(screen));
}

} // namespace hg::engine
