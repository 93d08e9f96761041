/*
 * Passes typed reads and writes to PlayerPrefs under the key each struct holds; nothing is cached
 * here, so const objects can write.
 */
#include "game/core/SavedKeys.h"

#include "engine/prefs/PrefsService.h"

#include <fmt/format.h>

namespace hg::game {

using engine::PlayerPrefs;

int SavedInt::Get(int def) const {
    return PlayerPrefs::GetInt(name, def);
}
void SavedInt::Set(int value) const {
    PlayerPrefs::SetInt(name, value);
}
bool SavedInt::Has() const {
    return PlayerPrefs::HasKey(name);
}

float SavedFloat::Get(float def) const {
    return PlayerPrefs::GetFloat(name, def);
}
void SavedFloat::Set(float value) const {
    PlayerPrefs::SetFloat(name, value);
}
// Goes by name alone, so it cannot tell a stored volume from a status under the same key.
bool SavedFloat::Has() const {
    return PlayerPrefs::HasKey(name);
}

// Prefix StageStars with index 2 gives StageStars2; another format would no longer find values
// already saved.
std::string SavedIndexedInt::name(int index) const {
    return fmt::format("{}{}", prefix, index);
}
int SavedIndexedInt::Get(int index, int def) const {
    return PlayerPrefs::GetInt(name(index), def);
}
void SavedIndexedInt::Set(int index, int value) const {
    PlayerPrefs::SetInt(name(index), value);
}

} // namespace hg::game
