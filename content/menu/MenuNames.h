/*
 * Gives one spelling to the object names shared by the menu's builder and the code that looks the
 * objects up. The screens are built straight from these constants, except for the arrows, whose
 * names are put together from a prefix. Where objects are numbered, the constant holds the stem
 * and the builder appends the number.
 */
#pragma once

namespace hg::content {

// Names of the menu's objects that the bot, the scenarios and the screenshots address.
struct MenuNames {
    static constexpr const char* kMainContainer = "MainMenuContainer";
    static constexpr const char* kPlay = "Play";
    static constexpr const char* kBullets = "Bullets";
    static constexpr const char* kHint = "MainHint";
    static constexpr const char* kStageScreen = "StageSelectionScreen";
    static constexpr const char* kStageName = "StageName";
    // Has to equal the prefix "Stage" plus "Left", as arrows() joins them; the gun and bullet
    // arrows follow the same pattern.
    static constexpr const char* kStageLeft = "StageLeft";
    static constexpr const char* kStageRight = "StageRight";
    static constexpr const char* kStageNext = "StageNext";
    static constexpr const char* kStageLock = "StageLock";
    // Followed by 2..3.
    static constexpr const char* kStageLockHint = "StageLockHint";
    // The card around the stars; the stars inside it are named Star1, Star2 and so on.
    static constexpr const char* kStageStars = "StageStars";
    // Followed by 1..3.
    static constexpr const char* kLandscape = "Landscape";
    static constexpr const char* kLandscapeMark = "LandscapeMark";
    static constexpr const char* kWeaponScreen = "WeaponSelectionScreen";
    // Followed by 1..3, as is the bullet card's name.
    static constexpr const char* kGunCard = "GunCard";
    static constexpr const char* kGunLeft = "GunLeft";
    static constexpr const char* kGunRight = "GunRight";
    static constexpr const char* kGunNext = "GunNext";
    static constexpr const char* kGunVideo = "GunVideo";
    static constexpr const char* kBulletScreen = "BulletSelectionScreen";
    static constexpr const char* kBulletCard = "BulletCard";
    static constexpr const char* kBulletLeft = "BulletLeft";
    static constexpr const char* kBulletRight = "BulletRight";
    static constexpr const char* kBulletSelect = "BulletSelect";
    static constexpr const char* kBulletVideo = "BulletVideo";
    static constexpr const char* kBulletBack = "BulletBack";
    static constexpr const char* kLoadingScreen = "LoadingScreen";
    static constexpr const char* kPrivacyLink = "PrivacyLink";
    static constexpr const char* kTermsLink = "TermsLink";
    static constexpr const char* kConsentToggle = "ConsentToggle";
};

} // namespace hg::content
