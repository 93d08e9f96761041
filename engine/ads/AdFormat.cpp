/*
 * Turns an ad format into a lower-case word; a value outside the enum reads as a banner.
 */
#include "engine/ads/AdFormat.h"

namespace hg::engine {

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "banner";
}

} // namespace hg::engine
