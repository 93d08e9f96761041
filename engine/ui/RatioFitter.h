#pragma once

#include "engine/core/Component.h"

namespace hg::engine {

// Keeps its element's width at its height × aspectRatio, whatever shape the screen has: a round picture that
// spans the screen's height stays round on a phone, a tablet or a wide window. The element's anchors say how
// high it is (its sizeDelta.y); the fitter owns its sizeDelta.x and sets it each frame before drawing.
class RatioFitter final : public Component {
public:
    float aspectRatio = 1.0f;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

} // namespace hg::engine
