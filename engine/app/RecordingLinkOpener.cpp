#include "engine/app/RecordingLinkOpener.h"

#include "engine/core/Log.h"

namespace hg::engine {

bool RecordingLinkOpener::open(const std::string& url, Log& log) {
    log.write("open link: " + url);
    opened.push_back(url);
    return true;
}

} // namespace hg::engine
