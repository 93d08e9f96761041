#include "content/BuildList.h"

#include "content/levels/Landscape.h"
#include "content/levels/LevelScene.h"
#include "content/menu/InterimMenu.h"

#include <string>

namespace hg::content {

std::vector<engine::SceneEntry> buildList(std::string_view build) {
    if (build != "main") {
        // The immediate-mode menus' list joins once its scenes are built.
        return {};
    }
    std::vector<engine::SceneEntry> list;
    // A small menu stands in until the real menus are built.
    list.push_back({"MainMenu", buildInterimMenu});
    for (const Landscape& l : landscapes()) {
        list.push_back({std::string(l.scene), [&l](engine::World& w) { buildLevelScene(w, l); }});
    }
    return list;
}

} // namespace hg::content
