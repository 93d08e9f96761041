#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <vector>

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

// Where the drawn icons are kept between runs (the user's cache folder); unset, each run draws what it uses.
void setIconCacheFolder(std::filesystem::path folder);

// Every icon's coverage (one byte a pixel, bottom row first, the icons in the order above): drawn, or read
// from the folder's cache when it holds these icons, else drawn and kept there.
std::vector<std::uint8_t> drawIcons();
std::vector<std::uint8_t> loadIcons(const std::filesystem::path& folder);
// What the icons are drawn from, naming the cache file.
std::uint64_t iconsKey();

} // namespace hg::content
