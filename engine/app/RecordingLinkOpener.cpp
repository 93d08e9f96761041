/*
 * Writes each link to the log, appends it to opened and reports success.
 */
#include "engine/app/RecordingLinkOpener.h"

#include "engine/core/Log.h"

namespace hg::engine {

bool RecordingLinkOpener::Open(const std::string& url, Log& log) {
    log.Write("open link: " + url);
    opened.push_back(url);
    return true;
}

} // namespace hg::engine
