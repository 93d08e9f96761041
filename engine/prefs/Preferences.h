#pragma once

#include "engine/prefs/PrefsFileOps.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hg::engine {

// The player's preference store: an int or a float per case-sensitive key, kept in one JSON file.
//
// File: {"version":1,"values":{"gun_Selected":{"int":2},"SoundValue":{"float":0.5}}}. Floats are written so
// that they read back bit for bit (infinities and NaN as the strings "inf", "-inf", "nan").
//
// Saving writes a temporary file beside the target, flushes it, renames it over the target and flushes the
// folder, so the file on disk is always either the old or the new complete one. A failed save is logged and
// the values stay dirty, to be tried again on the next save.
//
// A file that cannot be read is moved aside (prefs.json.damaged-N, never over an earlier one) and the store
// starts from defaults. Single bad entries in an otherwise good file cost only those keys: the good ones are
// loaded, the original file is moved aside all the same, and the next save writes the good ones back.
// If the damaged file cannot be moved aside, the store never saves over it.
class Preferences {
public:
    using LogSink = std::function<void(const std::string&)>;
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // Memory-only until open(); logs to stderr and writes through POSIX unless told otherwise.
    Preferences();
    explicit Preferences(LogSink log, std::shared_ptr<PrefsFileOps> ops = nullptr);

    // Where the file lives: the command-line path, else $HG_PREFS, else
    // $XDG_DATA_HOME/hunting-ground/prefs.json, else $HOME/.local/share/hunting-ground/prefs.json.
    static std::filesystem::path defaultPath(const std::optional<std::string>& cliPath);
    static std::filesystem::path defaultPath(const std::optional<std::string>& cliPath, const EnvLookup& env);

    // Binds the store to a file and replaces its values with the file's, if there is one.
    void open(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

    // A read of the other type than the one stored returns the default.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    // A set of the other type replaces the stored type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    // Every key with its value, in key order.
    std::vector<std::pair<std::string, std::variant<int, float>>> entries() const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // True when the values differ from the file's.
    bool dirty() const { return dirty_; }
    // Writes the file when dirty; true when the file now holds the values (or there is no file).
    bool save();

private:
    using Value = std::variant<int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    void set(std::string_view key, Value value);
    void log(const std::string& line) const;
    std::string serialize() const;
    std::optional<std::filesystem::path> keepAside(std::string& whyNot);

    Values values_;
    std::filesystem::path path_;
    LogSink log_;
    std::shared_ptr<PrefsFileOps> ops_;
    bool dirty_ = false;
    bool saveBlocked_ = false; // a damaged file could not be moved aside: never write over it
    std::string lastFailure_;  // the last save failure logged, so a retry every frame logs it once
    int failedSaves_ = 0;
};

} // namespace hg::engine
