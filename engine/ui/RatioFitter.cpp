#include "engine/ui/RatioFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hg::engine {

void RatioFitter::Fit() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    // The anchors' span across, and the width wanted on top of it.
    const float span = rt->rect().width - rt->sizeDelta.x;
    rt->sizeDelta.x = rt->rect().height * aspectRatio - span;
}

} // namespace hg::engine
