#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace hg::engine {

// A handle of `size` (0..1 of the track) that slides along the track; value 0..1 is its position. With two
// or more steps the value snaps to k / (numberOfSteps - 1), k = 0 .. numberOfSteps - 1, whether set by code
// or by dragging, so the handle clicks from stop to stop under the finger; 0 or 1 step is continuous. A press
// on the handle drags it from where it was taken; a press on the track jumps the handle's centre there.
class Scrollbar final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect; // driven from value and size

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int n);
    float size() const { return size_; }
    void setSize(float s);

protected:
    void pointerDown(glm::vec2 screen) override;
    void pointerDrag(glm::vec2 screen) override;
    void Awake() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    float snap(float v) const;
    void updateVisuals();
    // Where the handle's centre would be for the pointer, as a value (unsnapped, unclamped).
    float valueAt(glm::vec2 screen) const;

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    float grip_ = 0; // pointer minus handle centre along the track, in screen pixels
};

} // namespace hg::engine
