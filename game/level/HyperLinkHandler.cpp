/*
 * Looks a clicked name up in the scene's list and answers with what openLink returns for the first
 * match; an unknown name is logged and gives false.
 */
#include "game/level/HyperLinkHandler.h"

#include "engine/app/Application.h"
#include "engine/app/LinkPolicy.h"
#include "engine/core/Log.h"
#include "game/menu/LinkNotice.h"

namespace hg::game {

bool HyperLinkHandler::OnLinkClicked(std::string linkName) {
    for (const HyperLinkDetails& link : hyperlinks) {
        if (link.hyperlinkName == linkName) {
            return openLink(link.hyperlinkURL);
        }
    }
    // The name comes from the text, so Printable handles it before logging.
    engine::Debug::Logf("HyperLinkHandler: no link named '{}'", engine::LinkPolicy::Printable(linkName));
    return false;
}

const engine::MethodTable& HyperLinkHandler::methods() {
    static const engine::MethodTable table =
        engine::MethodTable::of<HyperLinkHandler>().Add("OnLinkClicked", &HyperLinkHandler::OnLinkClicked);
    return table;
}

} // namespace hg::game
