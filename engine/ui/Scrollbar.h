#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TrackControl.h"

namespace hg::engine {

// A handle of `size` (0..1 of the track) that slides along the track; value 0..1 is its position. With two
// or more steps the value snaps to k / (numberOfSteps - 1), k = 0 .. numberOfSteps - 1, whether set by code
// or by dragging, so the handle clicks from stop to stop under the finger; 0 or 1 step is continuous. A press
// on the handle drags it from where it was taken; a press on the track jumps the handle's centre there.
class Scrollbar final : public TrackControl {
public:
    Ref<RectTransform> handleRect; // driven from value and size

    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n);
    float size() const { return size_; }
    void SetSize(float s);

protected:
    void PointerDown(glm::vec2 screen) override;
    // Snapped to the steps.
    float Constrain(float v) const override;
    // Where the handle's centre would be for the pointer, as a value (unsnapped, unclamped); the grip is the
    // pointer minus the handle's centre.
    float ValueAt(glm::vec2 screen) const override;
    void UpdateVisuals() override;

private:
    float size_ = 0.2f;
    int steps_ = 0;
};

} // namespace hg::engine
