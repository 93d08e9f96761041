#pragma once

#include "engine/prefs/PrefsFileOps.h"

#include <cstddef>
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
// that they read back bit for bit (infinities and NaN as the strings "inf", "-inf", "nan"). A file over
// kMaxFileBytes or nested deeper than kMaxDepth is damaged: a real one is a few KB and three levels deep.
//
// Saving writes a temporary file beside the target (a fresh name, created exclusively), flushes it, renames
// it over the target and flushes the folder, so the file on disk is always either the old or the new
// complete one. Then the same bytes go to the last good copy beside it (prefs.json.bak), the same way. A
// failed save is logged and the values stay dirty, to be tried again on the next save; onSaveTrouble hears
// of it once per run of failures.
//
// A file that cannot be read is moved aside (prefs.json.damaged-N, never over an earlier one) and the store
// restores the last good copy, with every entry that still read well from the damaged file on top (it is
// the newer of the two); only when the copy is damaged or missing too do the other keys start from defaults.
// If the damaged file cannot be moved aside, the store never saves over it.
//
// The store holds an advisory lock (prefs.json.lock) from open() for as long as it lives, so two running
// games never write one file: the second reads the values and never saves (inUseElsewhere()).
class Preferences {
public:
    using LogSink = std::function<void(const std::string&)>;
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    using Value = std::variant<int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    // What a file's bytes hold.
    struct Contents {
        Values values;                       // every entry that read well
        std::vector<std::string> badEntries; // one line per entry that did not, saying why
        std::string damage;                  // why the file as a whole is damaged; empty if it is not
    };
    // Reads a file's bytes; never throws, whatever they are.
    static Contents Parse(std::string_view bytes);

    // Memory-only until open(); logs to stderr and writes through POSIX unless told otherwise.
    Preferences();
    explicit Preferences(LogSink log, std::shared_ptr<PrefsFileOps> ops = nullptr);
    // Lets go of the file's lock.
    ~Preferences();
    Preferences(Preferences&&) = default;
    Preferences& operator=(Preferences&&) = default;

    // Where the file lives: the command-line path, else $HG_PREFS, else
    // $XDG_DATA_HOME/<appFolder>/prefs.json, else $HOME/.local/share/<appFolder>/prefs.json; the application
    // names its folder.
    static std::filesystem::path DefaultPath(const std::optional<std::string>& cliPath,
                                             const std::string& appFolder);
    static std::filesystem::path DefaultPath(const std::optional<std::string>& cliPath,
                                             const std::string& appFolder, const EnvLookup& env);

    // The file steps to save through from now on (before open()).
    void UseFileOps(std::shared_ptr<PrefsFileOps> ops);

    // Binds the store to a file, takes its lock and replaces the values with the file's, if there is one.
    void Open(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path BackupPath() const;
    // Another running game holds the file: this store read it and never writes it.
    bool InUseElsewhere() const { return inUseElsewhere_; }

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
    bool Dirty() const { return dirty_; }
    // Writes the file when dirty; true when the file now holds the values (or there is no file).
    bool save();

    // Told, with the reason in a few plain words, when saving stops working; told again only after a save
    // has worked in between.
    std::function<void(const std::string& why)> onSaveTrouble;

private:
    void set(std::string_view key, Value value);
    void log(const std::string& line) const;
    std::string Serialize() const;
    std::optional<std::filesystem::path> KeepAside(std::string& whyNot);
    // True when this store now holds the lock; logs when another game does.
    bool TakeLock();
    void RemoveLeftovers();
    // Writes a temporary file beside `target`, flushes it and renames it over `target`.
    void Replace(const std::filesystem::path& target, const std::string& bytes);
    void KeepLastGood(const std::string& bytes);
    void Restore(Contents damaged);
    void TellTrouble(const std::string& why);

    Values values_;
    std::filesystem::path path_;
    LogSink log_;
    std::shared_ptr<PrefsFileOps> ops_;
    bool dirty_ = false;
    bool saveBlocked_ = false; // a damaged file could not be moved aside: never write over it
    bool locked_ = false;
    bool inUseElsewhere_ = false;
    bool troubleTold_ = false;
    std::string lastFailure_;       // the last save failure logged, so a retry every frame logs it once
    std::string lastBackupFailure_; // the same for the last good copy
    int failedSaves_ = 0;
};

} // namespace hg::engine
