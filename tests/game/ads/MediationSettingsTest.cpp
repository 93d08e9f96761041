/*
 * Checks how the ad unit ids are read from JSON, both from text in the test and from the
 * repository's own settings file. The ids are static members of MediationSettings, so they outlive
 * a test; both tests end by putting the placeholders back. A bad load has to return false, log why
 * and leave a usable id behind.
 */
#include "support/TestWorld.h"

#include "game/ads/MediationSettings.h"

namespace hg::test {
namespace {

using game::MediationSettings;

struct SettingsCase {
    const char* name;
    const char* json;
    bool complete;
    std::string smartBanner; // what the smart banner's unit ends up as; "" = its placeholder
    const char* logged;      // a log line part; "" = nothing logged
};
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}
class AdSettingsFile : public testing::TestWithParam<SettingsCase> {};

TEST_P(AdSettingsFile, BadEntriesAreLoggedAndKeepTheirPlaceholders) {
    const auto p = GetParam();
    TestWorld world;
    world.MakeCurrent();
    MediationSettings::UsePlaceholders();
    const std::string placeholder = MediationSettings::smartBannerAdUnitId;
    // A stale id from an earlier load. The missing_key row has no rewarded entry, so there the
    // load itself must replace this value with something that is not empty.
    MediationSettings::rewardedAdUnitId = "left-over";

    EXPECT_EQ(MediationSettings::LoadFromJson(p.json, "ads.json"), p.complete);
    // An empty expectation stands for the placeholder taken before the load: in wrong_type the
    // number 42 is rejected and the old placeholder must still be there.
    EXPECT_EQ(MediationSettings::smartBannerAdUnitId, p.smartBanner.empty() ? placeholder : p.smartBanner);
    EXPECT_NE(MediationSettings::rewardedAdUnitId, "left-over");
    EXPECT_FALSE(MediationSettings::rewardedAdUnitId.empty());
    // With nothing expected, the log must be entirely empty, so a stray warning on a complete file
    // fails too.
    if (*p.logged) {
        EXPECT_TRUE(world.log().contains(p.logged));
    } else {
        EXPECT_TRUE(world.log().lines().empty());
    }
    MediationSettings::UsePlaceholders();
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdSettingsFile,
    testing::Values(SettingsCase{"complete",
                                 R"({"applicationId":"a","smartBannerAdUnitId":"s","simpleBannerAdUnitId":"b",
                         "adaptiveBannerAdUnit":"d","rectangleAdUnitId":"r","rewardedAdUnitId":"v",
                         "videoInterstial":"i","cpInterstial":"c","testDeviceId":"t"})",
                                 true, "s", ""},
                    SettingsCase{"missing_key", R"({"smartBannerAdUnitId":"s"})", false, "s",
                                 "\"rewardedAdUnitId\" missing"},
                    SettingsCase{"wrong_type", R"({"smartBannerAdUnitId":42})", false, "",
                                 "\"smartBannerAdUnitId\" missing or not a string"},
                    SettingsCase{"not_json", "{ids: nope", false, "", "not a JSON object"},
                    SettingsCase{"not_an_object", "[1, 2]", false, "", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettingsFile, TheRepositorysFileIsCompleteAndAMissingFileFallsBack) {
    TestWorld world;
    world.MakeCurrent();
    EXPECT_TRUE(MediationSettings::Load(std::string(HG_SOURCE_DIR) + "/content/ads/ad-settings.json"));
    // Has to come before the failing load below, which writes to the same log.
    EXPECT_TRUE(world.log().lines().empty());
    EXPECT_FALSE(MediationSettings::Load("/nonexistent/ad-settings.json"));
    EXPECT_TRUE(world.log().contains("cannot be read; using placeholder ad ids"));
    EXPECT_FALSE(MediationSettings::rewardedAdUnitId.empty());
    MediationSettings::UsePlaceholders();
}

} // namespace
} // namespace hg::test
