/*
 * Applies each new value of a slider or scrollbar and builds the tracks it is measured on. Both
 * setters end in set(), which leaves the limits and the drawing to the subclass.
 */
#include "engine/ui/TrackControl.h"

#include "engine/ui/RectTransform.h"

namespace hg::engine {

Track TrackControl::TrackOf(const Rect& r) const {
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    return Track(r, vertical, reversed);
}

Track TrackControl::ScreenTrack() const {
    const RectTransform* rt = rectTransform();
    return TrackOf(rt ? rt->ScreenRect() : Rect{});
}

Track TrackControl::AnchorTrack() const {
    // An empty rectangle will do, as Track::Anchors reads only the axis and the reversal.
    return TrackOf(Rect{});
}

void TrackControl::set(float v, bool notify) {
    v = Constrain(v);
    // Compared after Constrain, so dragging within one step fires nothing.
    const bool changed = v != value_;
    value_ = v;
    // The value is stored and drawn before the event, so listeners find the control up to date.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

} // namespace hg::engine
