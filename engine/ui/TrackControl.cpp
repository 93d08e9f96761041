#include "engine/ui/TrackControl.h"

#include "engine/ui/RectTransform.h"

namespace hg::engine {

Track TrackControl::trackOf(const Rect& r) const {
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    return Track(r, vertical, reversed);
}

Track TrackControl::screenTrack() const {
    const RectTransform* rt = rectTransform();
    return trackOf(rt ? rt->screenRect() : Rect{});
}

Track TrackControl::anchorTrack() const {
    return trackOf(Rect{});
}

void TrackControl::set(float v, bool notify) {
    v = constrain(v);
    const bool changed = v != value_;
    value_ = v;
    updateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

} // namespace hg::engine
