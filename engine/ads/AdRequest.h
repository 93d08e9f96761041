#pragma once

#include <string>
#include <vector>

namespace hg::engine {

// What an app asks for with every ad load: targeting keywords, the devices that get test ads, and whether
// the ad must not be personalised (the player declined consent).
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    bool nonPersonalized = false;
};

} // namespace hg::engine
