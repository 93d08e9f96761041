/*
 * Fills the shared static ad settings from built-in placeholders and, where possible, a JSON file.
 * EnsureLoaded locates the file, Load reads its text and LoadFromJson takes the ids from it; every
 * path goes through UsePlaceholders, so a failure leaves no values from an earlier load. One table
 * ties keys, variables and defaults together for both the reset and the load. Loading also sets
 * userConsent to false, so it has to come before the player's answer is stored.
 */
#include "game/ads/MediationSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace hg::game {

namespace {

// One row per id: its JSON key, the static string it fills and the fallback. An id without a row
// is touched by neither the reset nor the load.
struct IdField {
    const char* key;
    std::string* value;
    const char* placeholder;
};

// The placeholders only mark an unconfigured build; they are no ids of any account.
const IdField* idFields(std::size_t& count) {
    // A function-local static is built on first use, so the table is ready even when
    // kPlaceholdersSet needs it during static initialisation. The keys must match the file letter
    // for letter, "cpInterstial" included.
    static const IdField fields[] = {
        {"applicationId", &MediationSettings::applicationId, "unconfigured-app"},
        {"smartBannerAdUnitId", &MediationSettings::smartBannerAdUnitId, "unconfigured/smart-banner"},
        {"simpleBannerAdUnitId", &MediationSettings::simpleBannerAdUnitId, "unconfigured/simple-banner"},
        {"adaptiveBannerAdUnit", &MediationSettings::adaptiveBannerAdUnit, "unconfigured/adaptive-banner"},
        {"rectangleAdUnitId", &MediationSettings::rectangleAdUnitId, "unconfigured/rectangle"},
        {"rewardedAdUnitId", &MediationSettings::rewardedAdUnitId, "unconfigured/rewarded"},
        {"videoInterstial", &MediationSettings::videoInterstial, "unconfigured/video-interstitial"},
        {"cpInterstial", &MediationSettings::cpInterstial, "unconfigured/cp-interstitial"},
        {"testDeviceId", &MediationSettings::testDeviceId, ""},
    };
    // The array is returned as a bare pointer, so its length, 9 for these rows, goes out through
    // count.
    count = std::size(fields);
    return fields;
}

} // namespace

void MediationSettings::UsePlaceholders() {
    std::size_t n = 0;
    const IdField* f = idFields(n);
    for (std::size_t i = 0; i < n; ++i) {
        *f[i].value = f[i].placeholder;
    }
    // These have no row in the table and no JSON key, so after every load they hold exactly these
    // values.
    adaptiveBannerAdPosition = engine::AdPosition::Top;
    bannerPosition = engine::AdPosition::Top;
    bannerSize = engine::AdSize::SmartBanner;
    userConsent = false;
}

namespace {
// As a static constructor would: the placeholders are in place before anything reads the settings.
const bool kPlaceholdersSet = (MediationSettings::UsePlaceholders(), true);
} // namespace

bool MediationSettings::LoadFromJson(std::string_view text, std::string_view origin) {
    // Reset first, so a key that fails below keeps its placeholder and not the value of a previous
    // file.
    UsePlaceholders();
    // The last argument turns exceptions off: broken text yields a discarded value, tested next.
    // Text such as [1, 2] parses but is no object, and is refused the same way.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::Logf("Ad settings {}: not a JSON object; using placeholder ad ids", origin);
        return false;
    }
    bool complete = true;
    std::size_t n = 0;
    const IdField* f = idFields(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto it = doc.find(f[i].key);
        // One bad key does not end the loop: with eight good strings and a number for
        // testDeviceId, the eight are taken over and the result is false.
        if (it == doc.end() || !it->is_string()) {
            engine::Debug::Logf("Ad settings {}: \"{}\" missing or not a string; using its placeholder",
                                origin, f[i].key);
            complete = false;
            continue;
        }
        *f[i].value = it->get<std::string>();
    }
    return complete;
}

bool MediationSettings::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // LoadFromJson is not reached on this path, so the reset has to happen here.
        UsePlaceholders();
        engine::Debug::Logf("Ad settings {}: cannot be read; using placeholder ad ids", path.string());
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return LoadFromJson(s.str(), path.string());
}

std::optional<std::filesystem::path> MediationSettings::FindSettingsFile() {
    // The variable's path is returned without checking that it exists. A wrong path makes Load log
    // it and use placeholders; the folders below are not searched instead.
    if (const char* env = std::getenv("HG_AD_SETTINGS"); env && *env) {
        return std::filesystem::path(env);
    }
    // The working folder and its parents first, then the executable's folder and its parents (a run started
    // from elsewhere still finds the file of the checkout it was built in).
    std::error_code ec;
    std::vector<std::filesystem::path> starts;
    if (auto cwd = std::filesystem::current_path(ec); !ec) {
        starts.push_back(cwd);
    }
    // This link exists on Linux; where it cannot be read, ec is set and the search goes on without
    // this start.
    if (auto exe = std::filesystem::read_symlink("/proc/self/exe", ec); !ec) {
        starts.push_back(exe.parent_path());
    }
    for (auto dir : starts) {
        // Four folders are tried per start: from /a/b/c/d/e these are e, d, c and b.
        for (int up = 0; up < 4; ++up) {
            auto candidate = dir / "content" / "ads" / "ad-settings.json";
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return candidate;
            }
            // The root is its own parent, so without this test the same folder would be tried
            // until the count ran out.
            if (!dir.has_parent_path() || dir.parent_path() == dir) {
                break;
            }
            dir = dir.parent_path();
        }
    }
    return std::nullopt;
}

void MediationSettings::EnsureLoaded() {
    // The flag goes up before the work, so a failed attempt is not repeated, and later calls
    // cannot reset userConsent. Load and LoadFromJson ignore the flag and read again whenever
    // called.
    if (std::exchange(loaded_, true)) {
        return;
    }
    if (auto path = FindSettingsFile()) {
        Load(*path);
    } else {
        UsePlaceholders();
        engine::Debug::Log(
            "Ad settings: no ad-settings.json found (set HG_AD_SETTINGS); using placeholder ad ids");
    }
}

} // namespace hg::game
