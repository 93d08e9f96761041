#include "content/BuildList.h"

#include "content/levels/Landscape.h"
#include "content/levels/LevelScene.h"

#include <string>

namespace hg::content {

std::vector<engine::SceneEntry> buildList(std::string_view build) {
    if (build != "main") {
        // The immediate-mode menus' list joins once its scenes are built.
        return {};
    }
    std::vector<engine::SceneEntry> list;
    // The menus come later; until then "Home" and "Next" land on an empty scene.
    list.push_back({"MainMenu", [](engine::World&) {}});
    for (const Landscape& l : landscapes()) {
        list.push_back({std::string(l.scene), [&l](engine::World& w) { buildLevelScene(w, l); }});
    }
    return list;
}

} // namespace hg::content
