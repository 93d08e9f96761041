#pragma once

namespace hg::content {

// The scenes of the "classic" build besides its levels, by name.
struct ClassicScenes {
    static constexpr const char* kMenu = "ClassicMenu"; // build index 0
    static constexpr const char* kStageBrowser = "StageBrowser";
    static constexpr const char* kTitle = "Title";
    // Names of the menus' own objects, for the pilot and tests.
    static constexpr const char* kMenuObject = "MainMenu";
    static constexpr const char* kTitleObject = "TitleMenu";
    static constexpr const char* kBrowserObject = "LevelManager";
};

} // namespace hg::content
