#pragma once

#include "engine/app/LinkOpener.h"

#include <string>
#include <vector>

namespace hg::engine {

// Opens nothing: logs "open link: <url>" and keeps the link. The default, so headless runs and tests never
// start a browser.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool Open(const std::string& url, Log& log) override;
    std::vector<std::string> opened;
};

} // namespace hg::engine
