#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TrackControl.h"

namespace hg::engine {

// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle. A press on
// the handle keeps the grip where it took the handle; a press elsewhere jumps the handle under the pointer.
class Slider final : public TrackControl {
public:
    // Driven from the value: the fill spans the track up to the value, the handle sits at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float MinValue() const { return min_; }
    void SetMinValue(float v);
    float MaxValue() const { return max_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool w);
    // 0..1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

protected:
    void PointerDown(glm::vec2 screen) override;
    float Constrain(float v) const override;
    float ValueAt(glm::vec2 screen) const override;
    void UpdateVisuals() override;

private:
    // 0..1 along the direction at a screen point, less the grip offset.
    float TrackPosition(glm::vec2 screen) const;

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
};

} // namespace hg::engine
