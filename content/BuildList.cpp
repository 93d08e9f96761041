/*
 * Turns a build's name into its ordered list of scenes, pairing each scene name with the function
 * that fills a World for it. Both builds take their levels from the landscape table but use
 * different level builders and menus. No scene is built here: the functions are stored in the
 * entries for later.
 */
#include "content/BuildList.h"

#include "content/ads/AdsDemoScene.h"
#include "content/ads/ConsentScene.h"
#include "content/classic/ClassicLevel.h"
#include "content/classic/ClassicMenuScene.h"
#include "content/classic/ClassicScenes.h"
#include "content/classic/StageBrowserScene.h"
#include "content/classic/TitleMenuScene.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelPreparation.h"
#include "content/levels/LevelScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/outpost/OutpostNames.h"
#include "content/outpost/OutpostScene.h"

#include <string>

namespace hg::content {

std::vector<engine::SceneEntry> buildList(std::string_view build) {
    if (build == "classic") {
        // The immediate-mode menus address the menu as 0 and the landscapes' levels as 1..3.
        std::vector<engine::SceneEntry> classic;
        classic.push_back({ClassicScenes::kMenu, buildClassicMenu});
        for (const Landscape& l : landscapes()) {
            // The index is worked out from the element's address, so l must stay a reference into
            // the array; a copy would make the subtraction meaningless.
            const int landscape = static_cast<int>(&l - landscapes().data());
            classic.push_back(
                {std::string(l.scene), [landscape](engine::World& w) { buildClassicLevel(w, landscape); }});
        }
        classic.push_back({ClassicScenes::kStageBrowser, buildStageBrowser});
        classic.push_back({ClassicScenes::kTitle, buildTitleMenu});
        return classic;
    }
    // An unknown name yields an empty list, not an error.
    if (build != "main") {
        return {};
    }
    std::vector<engine::SceneEntry> list;
    list.push_back({"Consent", buildConsentScene});
    list.push_back({"MainMenu", buildMainMenu});
    // The lambda below keeps a reference to l, so the landscape table must outlive the returned
    // list.
    for (const Landscape& l : landscapes()) {
        // The loading screen's bar follows the level's preparation steps.
        list.push_back(
            {std::string(l.scene), [&l](engine::World& w) { buildLevelScene(w, l); }, levelPreparation});
    }
    list.push_back({OutpostNames::kScene, buildOutpostScene});
    list.push_back({"AdsDemo", buildAdsDemoScene});
    return list;
}

} // namespace hg::content
