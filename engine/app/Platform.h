#pragma once

#include <optional>
#include <string_view>

namespace hg::engine {

// Which device's rules the game follows (the back key, for one, exists on the phone only).
enum class Platform { Desktop, Android };

inline std::string_view platformName(Platform p) {
    return p == Platform::Desktop ? "desktop" : "android";
}

inline std::optional<Platform> parsePlatform(std::string_view name) {
    if (name == "desktop") {
        return Platform::Desktop;
    }
    if (name == "android") {
        return Platform::Android;
    }
    return std::nullopt;
}

} // namespace hg::engine
