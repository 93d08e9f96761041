#pragma once

#include <string>

namespace hg::engine {

class Log;

// Hands an already checked link to whatever shows it (the system's browser or store, or a record for tests
// and headless runs). Never blocks on the program it starts.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False, with a log line, when the link could not be handed on.
    virtual bool Open(const std::string& url, Log& log) = 0;
};

} // namespace hg::engine
