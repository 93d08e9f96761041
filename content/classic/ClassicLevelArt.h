#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/GUISkin.h"

namespace hg::content {

// The three dialogs of a classic level.
enum class ClassicDialog { Paused, GameOver, LevelComplete };

// A dialog's full-screen background, drawn by code: the scene dimmed, a framed panel in the dialog's
// colour with its title, and room for the buttons across the panel's lower half.
engine::TextureRef makeClassicDialogBox(ClassicDialog dialog);

// The classic level's skin: round icon buttons "btnResume", "btnMenu", "btnSoundOn", "btnSoundOff",
// "btnRetry", "btnPause" (each with lighter hover and darker pressed looks), the wave message "stageText",
// and the kill counter as its first custom style.
engine::GUISkinRef makeClassicLevelSkin();

} // namespace hg::content
