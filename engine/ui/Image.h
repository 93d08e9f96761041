#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace hg::engine {

// A sprite (or, without one, a plain rectangle) tinted by its colour. A filled image shows only fillAmount of
// itself: a bar growing from its origin edge, or a pie growing around its centre.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: left (0) or right (1); vertical: bottom (0) or top (1); radial: bottom, right, top, left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float f);

    // The part of the screen the image covers: the whole rectangle, or for a horizontal or vertical fill the
    // filled part. A radial fill covers the whole rectangle and is cut by the renderer.
    Rect FilledScreenRect() const;

private:
    float fillAmount_ = 1.0f;
};

} // namespace hg::engine
