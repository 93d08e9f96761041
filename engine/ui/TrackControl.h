#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Track.h"

namespace hg::engine {

// A control whose value moves along its rectangle in one of four directions: the slider and the scrollbar.
// Every change, by pointer or by code, fires onValueChanged once with the new value; setting the value it
// already has fires nothing.
class TrackControl : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;

    float value() const { return value_; }
    void SetValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }

protected:
    // The track along the control's rectangle on screen.
    Track ScreenTrack() const;
    // The track of the unit square, for placing the driven parts by their anchors.
    Track AnchorTrack() const;

    // The value the control takes for `v`: clamped, snapped.
    virtual float Constrain(float v) const = 0;
    // The value asked for by a pointer at `screen`, less the grip taken on press.
    virtual float ValueAt(glm::vec2 screen) const = 0;
    // Puts the driven parts where the value says.
    virtual void UpdateVisuals() = 0;

    void PointerDrag(glm::vec2 screen) override { SetValue(ValueAt(screen)); }
    void Awake() override { UpdateVisuals(); }

    float value_ = 0;
    float grip_ = 0; // along the track, in screen pixels

private:
    void set(float v, bool notify);
    Track TrackOf(const Rect& r) const;
};

} // namespace hg::engine
