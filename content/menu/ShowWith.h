#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::content {

// Shows its partners while its own object is shown: a 3D display model brings its caption card on the
// canvas along, and a chosen landscape its highlight on the landscape button.
class ShowWith final : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> partners;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hg::content
