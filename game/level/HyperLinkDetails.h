#pragma once

#include <string>

namespace hg::game {

// One named link of a text with clickable links: the name the text gives the link and where it leads.
struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;
};

} // namespace hg::game
