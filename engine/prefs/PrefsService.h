#pragma once

#include "engine/core/Service.h"
#include "engine/prefs/Preferences.h"

namespace hg::engine {

class World;

// The world's preference store: written at the end of every frame in which something changed, and on quit.
class PrefsService final : public Service {
public:
    explicit PrefsService(World& w);
    Preferences& store() { return store_; }
    ServicePlace place() const override;
    void EndFrame() override;
    void Shutdown() override;

private:
    Preferences store_;
};

// Static facade in the game's words: PlayerPrefs::GetInt("gun_Selected", 0).
struct PlayerPrefs {
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

} // namespace hg::engine
