#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {

// The scene's objects by tag, for the soldiers looking for something to shoot. A tag is collected only once
// someone has asked for it: the first request answers nothing and starts collecting, later ones get the list
// as of the last refresh. At most one per scene, reached through instance(), which is null when there is
// none.
class TargetRegistry : public engine::Component {
public:
    using Targets = std::vector<engine::Ref<engine::GameObject>>;

    // Seconds of game time between refreshes.
    float refreshInterval = 1.0f;

    static TargetRegistry* instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The objects with `tag`, or null while the tag is still being collected. Entries may have died since.
    const Targets* targets(std::string_view tag);
    // Collects every requested tag now.
    void Refresh();

private:
    struct Entry {
        Targets objects;
        bool collected = false;
    };
    std::map<std::string, Entry, std::less<>> tags_;
    float untilRefresh_ = 0.0f;
};

} // namespace hg::kit
