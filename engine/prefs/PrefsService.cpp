/*
 * Saves the preference store at the end of a frame and at shutdown when it has unsaved changes,
 * and forwards the static PlayerPrefs calls to the current world's store. The store's log callback
 * holds the world by reference, so the world must outlive it.
 */
#include "engine/prefs/PrefsService.h"

#include "engine/core/World.h"

namespace hg::engine {

PrefsService::PrefsService(World& w) : store_([&w](const std::string& line) { w.log().Write(line); }) {}

void PrefsService::EndFrame() {
    // However many values a frame changes, this costs one save; a clean store is not saved.
    if (store_.Dirty()) {
        store_.save();
    }
}

void PrefsService::Shutdown() {
    EndFrame();
}

namespace {
// Looked up on every call, so the facade follows whichever world is current.
Preferences& prefs() {
    return World::Current().service<PrefsService>().store();
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
    return prefs().getInt(key, def);
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return prefs().getFloat(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    prefs().setInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    prefs().setFloat(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return prefs().hasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    prefs().deleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    prefs().deleteAll();
}
void PlayerPrefs::Save() {
    prefs().save();
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace PrefsService::place() const {
    return ServicePlace::Preferences;
}

} // namespace hg::engine
