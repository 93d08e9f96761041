/*
 * Maps a slider's value to the anchors of its fill and handle, and pointer positions back to
 * values. Both directions pass through a 0..1 fraction of the range. Results go through SetValue,
 * which applies Constrain, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

float Slider::Constrain(float v) const {
    if (!std::isfinite(v)) {
        v = min_;
    }
    // std::clamp needs its bounds in order, while min_ may be above max_; such a slider runs
    // backwards, with min_ still at the growing end.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::nearbyint(v) : v;
}

void Slider::SetMinValue(float v) {
    if (std::isfinite(v) && v != min_) {
        min_ = v;
        // Refits the value to the new range, which may move it and fire onValueChanged.
        SetValue(value_);
    }
}

void Slider::SetMaxValue(float v) {
    if (std::isfinite(v) && v != max_) {
        max_ = v;
        SetValue(value_);
    }
}

void Slider::SetWholeNumbers(bool w) {
    if (w != whole_) {
        whole_ = w;
        SetValue(value_);
    }
}

float Slider::NormalizedValue() const {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const Track t = AnchorTrack();
    const float n = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (auto* f = fillRect.get()) {
        t.Anchors(0.0f, n, f->anchorMin, f->anchorMax);
    }
    if (auto* h = handleRect.get()) {
        // Both anchors meet at n, so along the track the handle's length comes from its sizeDelta
        // alone.
        t.Anchors(n, n, h->anchorMin, h->anchorMax);
    }
}

float Slider::TrackPosition(glm::vec2 screen) const {
    const Track t = ScreenTrack();
    return t.length > 0 ? (t.Along(screen) - grip_) / t.length : 0.0f;
}

void Slider::PointerDown(glm::vec2 screen) {
    // Drops the grip left by the previous press, so a press off the handle centres it on the
    // pointer.
    grip_ = 0;
    if (auto* h = handleRect.get(); h && h->ContainsScreenPoint(screen)) {
        const Track t = ScreenTrack();
        // On a 200 pixel track with the handle's centre at 100, a press at 105 gives grip 5;
        // ValueAt then sees (105 - 5) / 200 = 0.5 and the handle doesn't jump.
        grip_ = t.Along(screen) - t.Along(h->ScreenRect().Center());
    }
    SetValue(ValueAt(screen));
}

float Slider::ValueAt(glm::vec2 screen) const {
    return min_ + (max_ - min_) * std::clamp(TrackPosition(screen), 0.0f, 1.0f);
}

} // namespace hg::engine
