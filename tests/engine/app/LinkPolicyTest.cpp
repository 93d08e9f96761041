/*
 * Checks which links LinkPolicy lets through and how it shows refused ones in messages. The table
 * kLinks drives the main test: an allowed link comes back with its scheme in lower case, a refused
 * one with a reason and no link. Input a table of C strings cannot hold, or that depends on the
 * length limit, has its own test.
 */
#include "engine/app/LinkPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hg::engine::LinkPolicy;

struct LinkCase {
    const char* url;
    bool allowed;
    // Left empty for refused links, where the test requires an empty url instead of comparing
    // this.
    const char* opened; // the link as handed on, when allowed
};

// The allowed rows show that only the scheme changes case: Example.com and /Path stay as written.
// The refused rows go from unknown schemes to characters such as spaces, quotes, semicolons and
// backslashes, then raw and percent-encoded control characters and broken escapes such as %4. The
// last ones have a wrong structure: a user part before the host, missing slashes, an empty host, a
// bad port, or a scheme that is absent or starts with a dash or digit.
const LinkCase kLinks[] = {
    {"https://example.com", true, "https://example.com"},
    {"http://example.com/privacy?lang=en&v=2#top", true, "http://example.com/privacy?lang=en&v=2#top"},
    {"https://example.com:8443/a%20b", true, "https://example.com:8443/a%20b"},
    {"market://details?id=com.example.game", true, "market://details?id=com.example.game"},
    {"itms-apps://apps.example.com/app/id123456", true, "itms-apps://apps.example.com/app/id123456"},
    {"HTTPS://Example.com/Path", true, "https://Example.com/Path"},
    {"Market://details?id=x", true, "market://details?id=x"},

    {"", false, ""},
    {"javascript:alert(1)", false, ""},
    {"JavaScript://example.com/%0aalert(1)", false, ""},
    {"file:///etc/passwd", false, ""},
    {"ftp://example.com/file", false, ""},
    {"intent://scan/#Intent;scheme=zxing;end", false, ""},
    {"http://a b", false, ""},
    {"https://x;rm -rf", false, ""},
    {"https://x;rm", false, ""},
    {"https://example.com/$(reboot)", false, ""},
    {"https://example.com/`id`", false, ""},
    {"https://example.com/'q'", false, ""},
    {"https://example.com/\"q\"", false, ""},
    {"https://example.com/a|b", false, ""},
    {"https://example.com/a\\b", false, ""},
    {"https://example.com/\ttab", false, ""},
    {"https://example.com/\nnext", false, ""},
    {"https://example.com/%0d%0aSet-Cookie:x", false, ""},
    {"https://example.com/%zz", false, ""},
    {"https://example.com/%4", false, ""},
    {"https://exämple.com", false, ""},
    {"https://good.example.com@evil.example.com/", false, ""},
    {"https:example.com", false, ""},
    {"https://", false, ""},
    {"https:///path", false, ""},
    {"https://:443/", false, ""},
    {"https://example.com:/", false, ""},
    {"https://example.com:44a/", false, ""},
    {"https://-example.com", false, ""},
    {"//example.com", false, ""},
    {"example.com", false, ""},
    {"-https://example.com", false, ""},
    {"1http://example.com", false, ""},
};

TEST(LinkPolicy, OnlyWellFormedHttpHttpsAndStoreLinksPass) {
    for (const auto& c : kLinks) {
        const auto r = LinkPolicy::Check(c.url);
        EXPECT_EQ(r.allowed, c.allowed) << c.url << " (" << r.reason << ")";
        if (c.allowed) {
            EXPECT_EQ(r.url, c.opened) << c.url;
        } else {
            // An empty url beside the reason means a caller that overlooks allowed still has
            // nothing to open.
            EXPECT_FALSE(r.reason.empty()) << c.url << " is refused without a reason";
            EXPECT_TRUE(r.url.empty()) << c.url;
        }
    }
}

TEST(LinkPolicy, NulByteAndOverlongLinksAreRefused) {
    // The explicit length keeps the NUL, which would otherwise end the string: 20 characters of
    // link and the NUL make 21.
    EXPECT_FALSE(LinkPolicy::Check(std::string("https://example.com/\0x", 21)).allowed);
    // Only the length is wrong here: 20 characters more than kMaxLength, all of them allowed ones.
    const std::string longLink = "https://example.com/" + std::string(LinkPolicy::kMaxLength, 'a');
    EXPECT_FALSE(LinkPolicy::Check(longLink).allowed);
}

TEST(LinkPolicy, PrintableEscapesControlBytesAndCutsLongLinks) {
    // Each control byte turns into four visible characters, a backslash, an x and two hex digits,
    // so a link cannot break a log line.
    EXPECT_EQ(LinkPolicy::Printable("a\nb\x1b"), "a\\x0ab\\x1b");
    const auto shown = LinkPolicy::Printable(std::string(500, 'x'));
    EXPECT_LT(shown.size(), 300u);
    EXPECT_TRUE(shown.ends_with("..."));
}

} // namespace
