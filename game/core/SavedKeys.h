#pragma once

#include <string>
#include <string_view>

namespace hg::game {

// A saved integer under its key. Every read names its default at the call site, since the same key is read
// with different defaults in different places.
struct SavedInt {
    std::string_view name;
    int Get(int def) const;
    void Set(int value) const;
    bool Has() const;
};

// A saved float under its key.
struct SavedFloat {
    std::string_view name;
    float Get(float def) const;
    void Set(float value) const;
    bool Has() const;
};

// A key whose name carries an index ("BulletInfo0", "BulletInfo1", ...).
struct SavedIndexedInt {
    std::string_view prefix;
    int Get(int index, int def) const;
    void Set(int index, int value) const;
    std::string name(int index) const;
};

// Every key the game saves, with its type. Readers and writers go through these and never spell a key again.
// "SoundValue" and "MusicValue" hold either a volume (float) or an on/off status (int, 0 on, 1 off); a read
// of the other type than the one stored gives the read's default.
struct SavedKeys {
    // Progress and choices.
    static constexpr SavedInt Stage2UnlockFlag{"Stage2UnlockFlag"}; // 1 unlocked
    static constexpr SavedInt Stage3UnlockFlag{"Stage3UnlockFlag"};
    static constexpr SavedInt EnvironmentPref{"EnvironmentPref"}; // landscape 0..2
    static constexpr SavedInt gun_Selected{"gun_Selected"};       // weapon 0..2 (1..3 in the classic store)
    static constexpr SavedInt Gun2UnlockFlag{"Gun2UnlockFlag"};
    static constexpr SavedInt Gun3UnlockFlag{"Gun3UnlockFlag"};
    static constexpr SavedInt BulletData{"BulletData"};        // selected bullet
    static constexpr SavedIndexedInt BulletInfo{"BulletInfo"}; // 1 unlocked
    static constexpr SavedIndexedInt StageStars{"StageStars"}; // StageStars1..3: best rating, 1..3 stars
    static constexpr SavedInt MaxStages{"MaxStages"};
    static constexpr SavedInt MaxGuns{"MaxGuns"};
    static constexpr SavedInt CurrentLevel{"Current Level"};
    static constexpr SavedInt MaxLevel{"MaxLevel"};

    // Settings.
    static constexpr SavedFloat Sensitivity{"Sensitivity"};
    static constexpr SavedFloat SoundVolume{"SoundValue"};
    static constexpr SavedInt SoundStatus{"SoundValue"}; // 0 on, 1 off
    static constexpr SavedFloat MusicVolume{"MusicValue"};
    static constexpr SavedInt MusicStatus{"MusicValue"}; // 0 on, 1 off
    static constexpr SavedInt AppVolume{"AppVolume"};    // 1 sound on, 0 muted

    // Advertising.
    static constexpr SavedInt removeAds{"removeAds"};
    static constexpr SavedInt TermsShown{"TermsShown"};
    static constexpr SavedInt userConsent{"userConsent"};
};

} // namespace hg::game
