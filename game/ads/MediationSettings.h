#pragma once

#include "engine/ads/AdPlacement.h"

#include <filesystem>
#include <optional>
#include <string>

namespace hg::game {

// The game's ad settings: the application id, the ad unit id of every placement and the test-device id.
// They are account configuration, read from a JSON file at start-up; the code only holds obvious
// placeholders that stand in when the file is missing or damaged. userConsent is the player's answer.
struct MediationSettings {
    static inline std::string applicationId;
    static inline std::string smartBannerAdUnitId;
    static inline std::string simpleBannerAdUnitId;
    static inline std::string adaptiveBannerAdUnit;
    static inline std::string rectangleAdUnitId;
    static inline std::string rewardedAdUnitId;
    static inline std::string testDeviceId;
    static inline std::string videoInterstial;
    static inline std::string cpInterstial;
    static inline engine::AdPosition adaptiveBannerAdPosition = engine::AdPosition::Top;
    static inline engine::AdPosition bannerPosition = engine::AdPosition::Top;
    static inline engine::AdSize bannerSize = engine::AdSize::SmartBanner;
    static inline bool userConsent = false;

    // Puts the placeholders back (and consent to false).
    static void UsePlaceholders();
    // Reads the ids from a JSON object of strings; anything missing, of the wrong type or unreadable is
    // logged and keeps its placeholder. True when every id came from the file.
    static bool LoadFromJson(std::string_view text, std::string_view origin);
    static bool Load(const std::filesystem::path& path);
    // The settings file: $HG_AD_SETTINGS, else content/ads/ad-settings.json below the working folder or
    // one of its parents; none when not found.
    static std::optional<std::filesystem::path> FindSettingsFile();
    // Loads the file found above once per run (placeholders when there is none); later calls do nothing.
    static void EnsureLoaded();

private:
    static inline bool loaded_ = false;
};

} // namespace hg::game
