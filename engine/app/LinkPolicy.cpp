/*
 * Decides whether a link may be opened, and escapes links for the log. Check() works from the
 * outside in: length, then each character and escape, then scheme, host and port, and the first
 * failure returns its reason. The later steps rely on the character pass: by then the text is
 * printable ASCII, so pieces of it can be quoted in a reason as they are. An allowed result
 * carries the link to open, a refused one an empty url.
 */
#include "engine/app/LinkPolicy.h"

#include <fmt/format.h>

#include <array>
#include <cctype>

namespace hg::engine {

namespace {

// Plain ASCII ranges, so the answer does not change with the locale as std::isalpha's can.
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that isHex() accepts: 'B' is lowered to 'b', and 1 + 10 gives 11.
int hexValue(char c) {
    return isDigit(c) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// URL characters, less those some openers hand to a shell of their own (quotes, $, ;, backslash, ...).
bool isLinkChar(char c) {
    if (isAlpha(c) || isDigit(c)) {
        return true;
    }
    constexpr std::string_view kAllowed = "-._~:/?#[]@!&()*+,=%";
    return kAllowed.find(c) != std::string_view::npos;
}

// Brackets and percent signs are left out, so IPv6 literals and escaped host names are refused.
bool isHostChar(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.';
}

LinkPolicy::Result refuse(std::string reason) {
    return {false, {}, std::move(reason)};
}

} // namespace

bool LinkPolicy::SchemeAllowed(std::string_view s) {
    constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "market", "itms-apps"};
    for (auto k : kSchemes) {
        if (s == k) {
            return true;
        }
    }
    return false;
}

LinkPolicy::Result LinkPolicy::Check(std::string_view url) {
    if (url.empty()) {
        return refuse("empty link");
    }
    if (url.size() > kMaxLength) {
        return refuse(fmt::format("longer than {} characters", kMaxLength));
    }
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        const auto u = static_cast<unsigned char>(c);
        // This and the next two tests catch bytes that isLinkChar() would refuse too, but they
        // name the cause and keep unprintable bytes out of the message that quotes the character.
        if (u < 0x20 || u == 0x7f) {
            return refuse(fmt::format("control character at {}", i));
        }
        if (c == ' ') {
            return refuse(fmt::format("space at {}", i));
        }
        if (u >= 0x80) {
            return refuse(fmt::format("non-ASCII byte at {}", i));
        }
        if (!isLinkChar(c)) {
            return refuse(fmt::format("character '{}' at {}", c, i));
        }
        if (c == '%') {
            // Both digits must lie inside the link: in one of 10 bytes, an escape can start at
            // index 7 at the latest.
            if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])) {
                return refuse(fmt::format("bad escape at {}", i));
            }
            const int v = hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]);
            // %0A gives 0 * 16 + 10 = 10 and is refused; %20 gives 32 and passes, although a bare
            // space does not.
            if (v < 0x20 || v == 0x7f) {
                return refuse(fmt::format("escaped control character at {}", i));
            }
        }
    }

    // scheme = letter *( letter / digit / "+" / "-" / "." ), case-insensitive
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return refuse("no scheme");
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!(isAlpha(c) || (i > 0 && (isDigit(c) || c == '+' || c == '-' || c == '.')))) {
            return refuse("malformed scheme");
        }
        // SchemeAllowed() compares exactly, so HTTPS has to become https first.
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!SchemeAllowed(scheme)) {
        return refuse("scheme '" + scheme + "' is not allowed");
    }

    // "//" host [":" port], then a path, query or fragment.
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return refuse("no host");
    }
    rest.remove_prefix(2);
    const auto end = rest.find_first_of("/?#");
    // Without a slash, question mark or hash, end is npos and the rest is all authority. From
    // shop:8080/a the authority is shop:8080, the host shop and the port 8080.
    const std::string_view authority = rest.substr(0, end);
    // What stands before an @ here is user information, not the host, and could pass for the real
    // destination. An @ in the path or query lies outside the authority and is accepted.
    if (authority.find('@') != std::string_view::npos) {
        return refuse("user name in the link");
    }
    const auto portAt = authority.find(':');
    const std::string_view host = authority.substr(0, portAt);
    if (host.empty()) {
        return refuse("no host");
    }
    for (char c : host) {
        if (!isHostChar(c)) {
            return refuse(fmt::format("character '{}' in the host", c));
        }
    }
    if (host.front() == '.' || host.front() == '-') {
        return refuse("malformed host");
    }
    if (portAt != std::string_view::npos) {
        // A second colon ends up in the port text and fails the digit test.
        const std::string_view port = authority.substr(portAt + 1);
        if (port.empty() || port.size() > 5) {
            return refuse("malformed port");
        }
        for (char c : port) {
            if (!isDigit(c)) {
                return refuse("malformed port");
            }
        }
    }
    // Only the scheme is rewritten; from the colon on the link stays as given, including the case
    // of the host.
    return {true, scheme + std::string(url.substr(colon)), {}};
}

std::string LinkPolicy::Printable(std::string_view url) {
    constexpr std::size_t kShown = 200;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < kShown; ++i) {
        const auto u = static_cast<unsigned char>(url[i]);
        // The limit counts bytes read, not characters written: an escaped byte takes four, so the
        // result can reach 200 * 4 + 3 = 803.
        if (u < 0x20 || u >= 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += url[i];
        }
    }
    if (url.size() > kShown) {
        out += "...";
    }
    return out;
}

} // namespace hg::engine
