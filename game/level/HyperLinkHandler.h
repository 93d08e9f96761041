#pragma once

#include "engine/core/Component.h"
#include "game/level/HyperLinkDetails.h"

#include <string>
#include <vector>

namespace hg::game {

// Opens the links clicked in a text: the scene binds the text's link clicks to OnLinkClicked, which opens
// the address of the first entry of that name. Addresses go out only through the application's link
// opener, which refuses anything but plain web and store links.
class HyperLinkHandler final : public engine::Component {
public:
    std::vector<HyperLinkDetails> hyperlinks;

    // True when a link of that name was found and opened.
    bool OnLinkClicked(std::string linkName);

    HG_METHODS()
};

} // namespace hg::game
