#pragma once

#include "engine/render/Texture.h"

namespace hg::content {

// The menu's icons, drawn by code as white shapes on a transparent square (the image's colour tints them).
enum class Icon {
    Gear,
    Back,
    ArrowLeft,
    ArrowRight,
    Lock,
    Play,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Video,
    Star,
    Shield,
    More,
    Power,
    Check,
    Crosshair,
    Close,
    Bullet,
    Tip,
    Restart,
    Home,
    Pause,
};

// Made once per icon and shared.
engine::TextureRef makeIcon(Icon icon);

} // namespace hg::content
