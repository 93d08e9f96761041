#pragma once

#include "engine/app/LinkOpener.h"
#include "engine/app/Platform.h"
#include "engine/core/Service.h"

#include <memory>
#include <string>

namespace hg::engine {

class World;

// The run's application settings and the way out to other programs; the Application facade reads it from
// the current world. The executable sets platform, development flag and identifier from its command line.
class ApplicationService final : public Service {
public:
    explicit ApplicationService(World& world);

    std::string identifier;
    Platform platform = Platform::Android;
    bool development = false;

    // Checks the link (see LinkPolicy) and hands it to the opener; a refused link gets a log line.
    bool openURL(std::string_view url);

    // Starts as a RecordingLinkOpener; the desktop run installs a SystemLinkOpener.
    LinkOpener& linkOpener() { return *opener_; }
    template <class T> T& SetLinkOpener(std::unique_ptr<T> opener) {
        T& ref = *opener;
        opener_ = std::move(opener);
        return ref;
    }

private:
    World& world_;
    std::unique_ptr<LinkOpener> opener_;
};

} // namespace hg::engine
