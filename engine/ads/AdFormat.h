/*
 * Names three ad formats and declares the function that spells them.
 */
#pragma once

namespace hg::engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

const char* adFormatName(AdFormat format);

} // namespace hg::engine
