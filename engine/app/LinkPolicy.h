#pragma once

#include <string>
#include <string_view>

namespace hg::engine {

// Which external links the game may open: absolute http, https or app-store (market://, itms-apps://) links
// with a plain host name, written in printable URL characters only. Anything else is refused with a reason.
class LinkPolicy {
public:
    struct Result {
        bool allowed = false;
        std::string url;    // as it will be opened: the scheme in lower case
        std::string reason; // why it was refused
    };

    static Result Check(std::string_view url);
    static bool SchemeAllowed(std::string_view lowerCaseScheme);
    // The link made safe to print in a log line: control and non-ASCII bytes escaped, long links cut.
    static std::string Printable(std::string_view url);

    static constexpr std::size_t kMaxLength = 2048;
};

} // namespace hg::engine
