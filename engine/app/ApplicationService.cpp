/*
 * Starts with a recording opener, so opener_ is filled from construction on, and passes a link to
 * it only after LinkPolicy::Check() allows it.
 */
#include "engine/app/ApplicationService.h"

#include "engine/app/LinkPolicy.h"
#include "engine/app/RecordingLinkOpener.h"
#include "engine/core/World.h"

namespace hg::engine {

ApplicationService::ApplicationService(World& world)
    : world_(world), opener_(std::make_unique<RecordingLinkOpener>()) {}

bool ApplicationService::openURL(std::string_view url) {
    auto checked = LinkPolicy::Check(url);
    if (!checked.allowed) {
        world_.log().Write(
            fmt::format("refused to open link \"{}\": {}", LinkPolicy::Printable(url), checked.reason));
        return false;
    }
    // The checked form goes on, so a scheme typed as HTTP arrives as http.
    return opener_->Open(checked.url, world_.log());
}

} // namespace hg::engine
