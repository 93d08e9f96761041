#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"

namespace hg::content {

// The pictures and the skin of the classic menus, painted by code once per run and shared by their scenes.
struct ClassicArt {
    // Every button style the classic menus name, each with a picture of its own.
    engine::GUISkinRef skin;
    // The landscape buttons of the stage menu, set on the menu as style fields.
    engine::GUIStyle selectGrass, selectSnow, selectDesert;

    engine::TextureRef title;      // "HUNTING GROUND" for the title screens
    engine::TextureRef quitBox;    // the quit question, 1280:720
    engine::TextureRef landscapes; // the stage menu's landscape panel
    engine::TextureRef stageLabel[3];
    engine::TextureRef storeBg;
    engine::TextureRef gun[3]; // guns 1, 2, 3 of the store
    engine::TextureRef gunName[3];
    engine::TextureRef tick;
    engine::TextureRef levelsBox; // the title menu's level chooser
    engine::TextureRef help;      // the full-screen help page
};

const ClassicArt& classicArt();

} // namespace hg::content
