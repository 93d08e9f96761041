#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace hg::engine {

// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle. A press on
// the handle keeps the grip where it took the handle; a press elsewhere jumps the handle under the pointer.
// Every change, by pointer or by code, fires onValueChanged once with the new value; setting the value it
// already has fires nothing.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    // Driven from the value: the fill spans the track up to the value, the handle sits at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    // 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float t);

protected:
    void pointerDown(glm::vec2 screen) override;
    void pointerDrag(glm::vec2 screen) override;
    void Awake() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    // 0..1 along the direction at a screen point, less the grip offset.
    float trackPosition(glm::vec2 screen) const;

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float grip_ = 0; // along the track, in screen pixels
};

} // namespace hg::engine
