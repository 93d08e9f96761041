/*
 * Keeps int and float values in a map in memory and mirrors them to one JSON file and a backup
 * copy. Opening takes a lock, reads the bytes and streams them through a parser that collects good
 * entries, bad entries and a verdict on the whole; a file with any damage goes through a restore
 * that merges the backup with what was salvaged. Setters and deletes only change the map and raise
 * dirty_; values reach the disk only in save(). Open a file before setting values, because opening
 * empties the map first.
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/PosixPrefsFileOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hg::engine {

namespace {

using nlohmann::json;

// Written by Serialize() and demanded by FileReader::Finish(). A file with another whole-number
// version loses all its entries there, so raising this number makes existing files count as
// damaged unless the reader learns the older format too.
constexpr int kFileVersion = 1;
// Bounds the search in KeepAside(), which tries names from .damaged-1 upward. When all are taken,
// saving is blocked rather than an earlier kept file replaced.
constexpr int kMaxKeptAside = 1000;
// Halfway between the largest float and 2^128: from here on a double rounds to infinity as a float. The
// shortest text of the largest float ("3.4028235e+38") is a little above the largest float itself.
constexpr double kFloatOverflow = 0x1.ffffffp127;

bool sameValue(const std::variant<int, float>& a, const std::variant<int, float>& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const int* i = std::get_if<int>(&a)) {
        return *i == std::get<int>(b);
    }
    // Bitwise, so that 0 and -0 differ and a NaN equals itself.
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

// The shortest decimal that reads back as this float, so the file says 0.1 rather than 0.100000001490116.
json floatToJson(float f) {
    // JSON has no number for NaN or the infinities, so they go out as the strings that
    // parseEntry() turns back into floats.
    if (std::isnan(f)) {
        return "nan";
    }
    if (std::isinf(f)) {
        return f > 0 ? "inf" : "-inf";
    }
    // 0.1f formats as "0.1", strtod makes that the double 0.1, and cast to float it has the same
    // bits again, so 0.1 is stored. The comparison below catches a text that does not come back
    // the same, as when the C locale expects a decimal comma and strtod stops at the point.
    const double shortest = std::strtod(fmt::format("{}", f).c_str(), nullptr);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(f)) {
        return shortest;
    }
    // Widening a float to a double is exact, so this fallback reads back bit for bit as well, only
    // with more digits in the file.
    return static_cast<double>(f);
}

// Keeps log lines short when keys or values come from a damaged file. The limit counts bytes
// before the dots, so a text of 100 bytes comes out as 63.
std::string clip(std::string s, std::size_t n = 60) {
    if (s.size() > n) {
        s.resize(n);
        s += "...";
    }
    return s;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what the player needs.
std::string jsonReason(const json::exception& e) {
    std::string_view what = e.what();
    if (const auto end = what.find("] ");
        what.starts_with("[json.exception.") && end != std::string_view::npos) {
        what.remove_prefix(end + 2);
    }
    return std::string(what);
}

// Reads one entry; on failure says why in `why`.
std::optional<std::variant<int, float>> parseEntry(const json& entry, std::string& why) {
    if (!entry.is_object() || entry.size() != 1) {
        why = "is not one {\"int\": n} or {\"float\": x}";
        return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const json& v = only.value();
    if (type == "int") {
        // Unsigned is tested first because is_number_integer() is true for unsigned numbers too,
        // and fetching 18446744073709551615 as int64 would give -1, which would pass the range
        // check.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return static_cast<int>(u);
            }
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                return static_cast<int>(i);
            }
        } else {
            why = "holds an int that is not a whole number";
            return std::nullopt;
        }
        // Reached by falling out of either range check above: 2147483647 is accepted, 2147483648
        // ends up here.
        why = "holds an int out of range";
        return std::nullopt;
    }
    if (type == "float") {
        // Whole numbers count as well, so {"float": 1} reads as 1.0.
        if (v.is_number()) {
            const double d = v.get<double>();
            // 3.4028235e+38 lies below the limit and rounds to the largest float. 1e39 is refused
            // rather than silently becoming infinity, which a file has to spell as "inf".
            if (std::fabs(d) >= kFloatOverflow) {
                why = "holds a float out of range";
                return std::nullopt;
            }
            return static_cast<float>(d);
        }
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == "nan") {
                return std::numeric_limits<float>::quiet_NaN();
            }
            if (s == "inf" || s == "-inf") {
                return s == "inf" ? std::numeric_limits<float>::infinity()
                                  : -std::numeric_limits<float>::infinity();
            }
        }
        why = "holds a float that is not a number";
        return std::nullopt;
    }
    why = fmt::format("has unknown type \"{}\"", clip(type));
    return std::nullopt;
}

// Walks the file's JSON as the parser reads it, without building a document: the entries of "values" are
// taken one by one as each closes, so a file that breaks off still yields every entry before the break,
// and nothing here recurses, however the bytes are nested.
class FileReader final : public json::json_sax_t {
public:
    explicit FileReader(Preferences::Contents& out) : out_(out) {}

    bool null() override { return Scalar(nullptr); }
    bool boolean(bool v) override { return Scalar(v); }
    bool number_integer(number_integer_t v) override { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
    bool string(string_t& v) override { return Scalar(v); }
    bool binary(binary_t&) override { return Scalar(nullptr); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // A key arrives before its value, so the last key of each level is remembered here and used
    // when the value comes. In {"values":{"SoundValue":{"float":0.5}}}, topKey_ is "values",
    // entryKey_ is "SoundValue" and fieldKey_ is "float" when Scalar() receives 0.5.
    bool key(string_t& k) override {
        if (depth_ == 1) {
            topKey_ = k;
        } else if (depth_ == 2 && inValues_) {
            entryKey_ = k;
        } else if (depth_ == 3 && inEntry_) {
            fieldKey_ = k;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception& e) override {
        stopped_ = jsonReason(e);
        // False ends the parse. Entries that closed before this point are already in out_ and stay
        // there until Finish() decides.
        return false;
    }

    // After the parse: the verdict on the file as a whole.
    void Finish() {
        // The order of these checks matters. Another version is judged first, even in a file that
        // breaks off, because its entries may mean something else. version_ is still null when no
        // version was met or when it was a list or an object.
        const bool versionKnown = version_.is_number_integer();
        const bool foreign = versionKnown && version_.get<std::int64_t>() != kFileVersion;
        if (foreign) {
            out_.damage =
                fmt::format("it has version {}, this game reads version {}", version_.dump(), kFileVersion);
        } else if (!stopped_.empty()) {
            // A missing version is not held against a file that broke off: Serialize() puts
            // "values" ahead of "version", since nlohmann::json sorts object keys, so a cut-off
            // file can hold good entries and no version yet.
            out_.damage = stopped_;
            return; // what was read before the break is ours to keep
        } else if (!topIsObject_) {
            out_.damage = "it is not a JSON object";
        } else if (!versionKnown) {
            out_.damage = "it has no version number";
        } else if (!sawValues_) {
            out_.damage = "it has no \"values\" object";
        } else {
            return;
        }
        // A file that is not ours as a whole has no entries worth trusting.
        out_.values.clear();
        out_.badEntries.clear();
    }

private:
    // One key and value inside an entry. Fields are collected rather than judged at once, because
    // an entry is valid only if it closes with exactly one.
    struct Field {
        std::string type;
        std::optional<json> value; // none: a list or an object
    };

    // Takes each value that is not a list or an object, and lets depth_ and the flags decide what
    // it means. Values at other places, such as unknown top-level keys, are skipped without
    // complaint.
    bool Scalar(json v) {
        if (depth_ == 0) {
            return true; // a top level that is no object: finish() says so
        }
        if (depth_ == 1 && topKey_ == "version") {
            version_ = std::move(v);
        } else if (depth_ == 2 && inValues_) {
            // A bare value directly under "values", such as "SoundValue": 0.5, lacks the object
            // that names its type.
            Bad(clip(v.dump()), "is not one {\"int\": n} or {\"float\": x}");
        } else if (depth_ == 3 && inEntry_) {
            fields_.push_back({fieldKey_, std::move(v)});
        }
        return true;
    }

    bool Open(bool object) {
        // The depth is counted before the check, so 64 nested levels pass and the 65th stops the
        // parse. Entries read before it are kept, as with a syntax error.
        if (++depth_ > Preferences::kMaxDepth) {
            stopped_ = fmt::format("it is nested deeper than {}", Preferences::kMaxDepth);
            return false;
        }
        if (depth_ == 1) {
            topIsObject_ = object;
            // For a list at the top this returns false and ends the parse with stopped_ still
            // empty, so Finish() reports that the file is not an object.
            return object;
        }
        if (depth_ == 2 && topKey_ == "values") {
            // A list under "values" leaves this false. Nothing inside it is then taken as an
            // entry, and sawValues_ is not set when it closes.
            inValues_ = object;
        } else if (depth_ == 3 && inValues_) {
            inEntry_ = object;
            entryIsList_ = !object;
            fields_.clear();
        } else if (depth_ == 4 && inEntry_) {
            // Only the fact that a list or object stood here is noted; its content lies at depth 4
            // or deeper, where Scalar() ignores it. FinishEntry() rejects the entry for it.
            fields_.push_back({fieldKey_, std::nullopt});
        }
        return true;
    }

    // Mirrors Open(): the flags are settled for the level being left, so depth_ must drop only
    // after these checks.
    bool close() {
        if (depth_ == 3 && inValues_) {
            if (inEntry_) {
                FinishEntry();
            } else if (entryIsList_) {
                Bad("[...]", "is not one {\"int\": n} or {\"float\": x}");
            }
            inEntry_ = entryIsList_ = false;
        } else if (depth_ == 2 && inValues_) {
            inValues_ = false;
            sawValues_ = true;
        }
        --depth_;
        return true;
    }

    // Builds a short text of the entry for the log, then accepts it only with a single plain
    // field. The replace handler puts a substitute character for invalid UTF-8 where dump() would
    // otherwise throw.
    void FinishEntry() {
        std::vector<std::string> parts;
        for (const auto& f : fields_) {
            parts.push_back(
                fmt::format("{}:{}", json(f.type).dump(-1, ' ', false, json::error_handler_t::replace),
                            f.value ? clip(f.value->dump(-1, ' ', false, json::error_handler_t::replace))
                                    : std::string("[...]")));
        }
        const std::string text = clip(fmt::format("{{{}}}", fmt::join(parts, ",")));
        if (fields_.size() != 1 || !fields_[0].value) {
            Bad(text, "is not one {\"int\": n} or {\"float\": x}");
            return;
        }
        std::string why;
        const json entry = {{fields_[0].type, *fields_[0].value}};
        if (auto v = parseEntry(entry, why)) {
            // With a key that occurs twice, the later entry wins.
            out_.values.insert_or_assign(entryKey_, *v);
        } else {
            Bad(text, why);
        }
    }

    void Bad(const std::string& text, const std::string& why) {
        // A bad entry also removes an earlier good one under the same key, so the last occurrence
        // decides and Restore() can take the key from the last good copy.
        out_.values.erase(entryKey_);
        out_.badEntries.push_back(fmt::format("\"{}\" = {} {}", clip(entryKey_), text, why));
    }

    // A reference, so the Contents must outlive the reader; results are written into it while the
    // parse runs.
    Preferences::Contents& out_;
    // Lists and objects now open: 1 is the top object, 2 is inside "values", 3 is inside an entry,
    // 4 and more is nesting that no valid entry has.
    int depth_ = 0;
    bool topIsObject_ = false;
    bool inValues_ = false;
    bool sawValues_ = false;
    bool inEntry_ = false;
    bool entryIsList_ = false;
    std::string topKey_, entryKey_, fieldKey_;
    std::vector<Field> fields_;
    json version_;
    std::string stopped_; // the parser stopped here before the end
};

// Missing is kept apart from Unreadable because Open() takes the first for a first run and sends
// the second to Restore().
struct FileRead {
    enum class Outcome { Missing, Read, Unreadable } outcome = Outcome::Missing;
    std::string bytes;
    std::string why;
};

// The whole file, if it is a regular file no larger than a preference file can be. Opened without blocking,
// so a FIFO in its place cannot hang the game.
FileRead readFile(const std::filesystem::path& p) {
    FileRead r;
    int fd;
    do {
        fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A file where a folder on the path should be: nothing was ever saved here either.
        if (errno != ENOENT && errno != ENOTDIR) {
            r.outcome = FileRead::Outcome::Unreadable;
            r.why = std::generic_category().message(errno);
        }
        return r;
    }
    // Failure is assumed from here on. Only a read that returns 0 bytes, the end of the file,
    // changes this to Read, so each early exit below reports Unreadable with its reason.
    r.outcome = FileRead::Outcome::Unreadable;
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the file checked is the very one
    // read below.
    if (::fstat(fd, &st) != 0) {
        r.why = std::generic_category().message(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.why = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > Preferences::kMaxFileBytes) {
        r.why = fmt::format("it is larger than {} bytes", Preferences::kMaxFileBytes);
    } else {
        char buf[8192];
        while (true) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                r.why = std::generic_category().message(errno);
                break;
            }
            if (n == 0) {
                r.outcome = FileRead::Outcome::Read;
                break;
            }
            r.bytes.append(buf, static_cast<std::size_t>(n));
            // Checked again because the file can grow after fstat. A file of exactly 1048576 bytes
            // is still accepted.
            if (r.bytes.size() > Preferences::kMaxFileBytes) {
                r.why = fmt::format("it is larger than {} bytes", Preferences::kMaxFileBytes);
                r.bytes.clear();
                break;
            }
        }
    }
    ::close(fd);
    return r;
}

// The reason of a failed step in a few words for the player: "read-only file system".
std::string plainReason(const std::exception& e) {
    std::string why;
    if (const auto* se = dynamic_cast<const std::system_error*>(&e)) {
        // The what() of a system_error can carry extra context from where it was thrown; the
        // code's message is the bare reason.
        why = se->code().message();
    } else {
        why = e.what();
    }
    if (!why.empty()) {
        why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    }
    return why;
}

// For a bare name like "prefs.json" parent_path() is empty, which names no folder that could be
// opened, so the current one is given as ".".
std::filesystem::path folderOf(const std::filesystem::path& p) {
    auto dir = p.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// The += appends to the name itself: "prefs.json" becomes "prefs.json.bak". With / the suffix
// would become a file inside a folder, and replace_extension would give "prefs.bak".
std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    auto out = p;
    out += suffix;
    return out;
}

} // namespace

Preferences::Preferences() : Preferences(nullptr, nullptr) {}

Preferences::Preferences(LogSink log, std::shared_ptr<PrefsFileOps> ops)
    : log_(std::move(log)), ops_(std::move(ops)) {
    if (!log_) {
        log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }
    if (!ops_) {
        ops_ = std::make_shared<PosixPrefsFileOps>();
    }
}

// Only the lock is released; changes not yet saved are lost. ops_ is null in a store that was
// moved from, hence the check.
Preferences::~Preferences() {
    if (ops_) {
        ops_->unlock();
    }
}

std::filesystem::path Preferences::DefaultPath(const std::optional<std::string>& cliPath,
                                               const std::string& appFolder) {
    return DefaultPath(cliPath, appFolder, [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    });
}

// The first source with a non-empty value wins, so a variable set to "" counts as unset. With
// appFolder "game" and only HOME=/home/player set, the result is
// /home/player/.local/share/game/prefs.json.
std::filesystem::path Preferences::DefaultPath(const std::optional<std::string>& cliPath,
                                               const std::string& appFolder, const EnvLookup& env) {
    if (cliPath && !cliPath->empty()) {
        return *cliPath;
    }
    if (auto p = env("HG_PREFS"); p && !p->empty()) {
        return *p;
    }
    // appFolder has to be relative: joining an absolute path with / would discard the data folder
    // in front of it.
    const auto inData = std::filesystem::path(appFolder) / "prefs.json";
    // XDG: an empty or relative XDG_DATA_HOME is to be ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / inData;
    }
    if (auto home = env("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / inData;
    }
    return inData; // no home at all: the current folder is the only place left
}

void Preferences::log(const std::string& line) const {
    log_(line);
}

Preferences::Contents Preferences::Parse(std::string_view bytes) {
    Contents out;
    FileReader reader(out);
    try {
        json::sax_parse(bytes.begin(), bytes.end(), &reader);
    } catch (const json::exception& e) {
        out.damage = jsonReason(e); // the handler takes every parse error; this is only a safety net
    }
    reader.Finish();
    return out;
}

// The lock was taken through the old object, so it is released there before the switch. With
// locked_ false, the next save() takes it again through the new one.
void Preferences::UseFileOps(std::shared_ptr<PrefsFileOps> ops) {
    ops_->unlock();
    locked_ = false;
    ops_ = std::move(ops);
}

std::filesystem::path Preferences::BackupPath() const {
    return withSuffix(path_, ".bak");
}

// The folder comes first because the lock file lives in it. The lock is on a file of its own since
// each save renames a new file over the preferences, and a lock on the replaced file would not be
// noticed by a game opening the new one.
bool Preferences::TakeLock() {
    ops_->CreateParent(folderOf(path_));
    if (ops_->Lock(withSuffix(path_, ".lock"))) {
        locked_ = true;
        inUseElsewhere_ = false;
        return true;
    }
    // Stays set until the next Open(), because save() returns before it could try the lock again.
    // An exception from above leaves it unchanged, so a failure to lock is not mistaken for
    // another game.
    inUseElsewhere_ = true;
    log(fmt::format("Preferences: {} is in use by another running game; this one reads it and will not "
                    "save",
                    path_.string()));
    return false;
}

// Call this only while holding the lock; otherwise it could delete a temporary file that another
// game is about to rename.
void Preferences::RemoveLeftovers() {
    // Temporary files of a save that a crash cut short; only this store writes them and it holds the lock.
    const std::string name = path_.filename().string();
    const std::string prefixes[] = {name + ".tmp", name + ".bak.tmp"};
    std::error_code ec;
    // If the folder cannot be listed, ec takes the error and the loop simply has no entries.
    for (const auto& e : std::filesystem::directory_iterator(folderOf(path_), ec)) {
        const std::string n = e.path().filename().string();
        const bool ours = std::any_of(std::begin(prefixes), std::end(prefixes),
                                      [&](const std::string& p) { return n.starts_with(p); });
        std::error_code typeEc;
        if (ours && !e.is_directory(typeEc)) {
            try {
                ops_->Remove(e.path());
            } catch (const std::exception&) {
                // Harmless where it is: the next save takes another name.
            }
        }
    }
}

void Preferences::Open(std::filesystem::path path) {
    // Releases the lock of the previous file before path_ changes. Everything tied to that file,
    // unsaved changes included, is dropped here.
    ops_->unlock();
    values_.clear();
    dirty_ = false;
    saveBlocked_ = false;
    locked_ = false;
    inUseElsewhere_ = false;
    troubleTold_ = false;
    lastFailure_.clear();
    lastBackupFailure_.clear();
    failedSaves_ = 0;
    path_ = std::move(path);

    try {
        if (TakeLock()) {
            RemoveLeftovers();
        }
    } catch (const std::exception&) {
        // No folder or lock file can be made here; the first save tries again and says why it cannot.
    }

    // Read after the lock attempt, so a game that holds the lock knows no other one replaces the
    // file meanwhile. The read takes place whether or not the lock was obtained.
    FileRead main = readFile(path_);
    if (main.outcome == FileRead::Outcome::Missing) {
        return; // first run
    }
    Contents contents =
        main.outcome == FileRead::Outcome::Read ? Parse(main.bytes) : Contents{{}, {}, main.why};
    // A single bad entry is enough to go to Restore(), because the last good copy may still hold
    // that key.
    if (contents.damage.empty() && contents.badEntries.empty()) {
        values_ = std::move(contents.values);
        return;
    }
    Restore(std::move(contents));
}

// Works in three steps, each adding its part to one log line: name the damage, get the file out of
// the way, then fill values_ from the last good copy and the salvaged entries.
void Preferences::Restore(Contents damaged) {
    const std::string what = !damaged.damage.empty()
                                 ? fmt::format("could not read {} ({})", path_.string(), damaged.damage)
                                 : fmt::format("could not read {} of {} ({})",
                                               damaged.badEntries.size() == 1
                                                   ? std::string("an entry")
                                                   : fmt::format("{} entries", damaged.badEntries.size()),
                                               path_.string(), fmt::join(damaged.badEntries, "; "));

    std::string kept;
    if (inUseElsewhere_) {
        kept = "left it where it is for the game that holds it";
        saveBlocked_ = true;
    } else {
        std::string keepFailure;
        if (const auto aside = KeepAside(keepFailure)) {
            kept = fmt::format("kept the file as {}", aside->string());
            dirty_ = true; // the file is gone; write what was recovered back
        } else {
            kept = fmt::format("could not keep the file aside ({}) and will not save over it", keepFailure);
        }
    }

    // The last good copy is older than the damaged file, so each entry that still read well wins over it.
    const auto bak = BackupPath();
    const FileRead copy = readFile(bak);
    Contents good = copy.outcome == FileRead::Outcome::Read ? Parse(copy.bytes) : Contents{};
    // Counted now, because the values may be moved away below before the message needs the number.
    const std::size_t salvaged = damaged.values.size();
    std::string recovered;
    // The outcome has to be tested too: a missing copy gives an empty Contents, whose damage is
    // empty as well. A copy with a few bad entries is still used for its good ones.
    if (copy.outcome == FileRead::Outcome::Read && good.damage.empty()) {
        values_ = std::move(good.values);
        // If the copy has gun_Selected 1 and SoundValue 0.5, and the damaged file still yields
        // gun_Selected 2, the store ends up with 2 and 0.5.
        for (auto& [k, v] : damaged.values) {
            values_.insert_or_assign(k, v);
        }
        recovered = salvaged > 0 ? fmt::format("restored the last good copy {} with the {} entries that read "
                                               "well on top",
                                               bak.string(), salvaged)
                                 : fmt::format("restored the last good copy {}", bak.string());
    } else {
        values_ = std::move(damaged.values);
        const std::string copyState =
            copy.outcome == FileRead::Outcome::Missing
                ? std::string("there is no last good copy")
                : fmt::format("the last good copy {} is damaged too ({})", bak.string(),
                              copy.outcome == FileRead::Outcome::Read ? good.damage : copy.why);
        recovered = salvaged > 0
                        ? fmt::format("{}: loaded the {} entries that read well, the other keys start from "
                                      "defaults",
                                      copyState, salvaged)
                        : fmt::format("{}: started from defaults", copyState);
    }
    log(fmt::format("Preferences: {}; {}; {}", what, kept, recovered));
}

std::optional<std::filesystem::path> Preferences::KeepAside(std::string& whyNot) {
    try {
        for (int n = 1; n <= kMaxKeptAside; ++n) {
            auto candidate = withSuffix(path_, fmt::format(".damaged-{}", n));
            // False moves on to the next number, while an exception ends the search. Either way of
            // finding no name blocks saving below, until the next Open().
            if (ops_->KeepAside(path_, candidate)) {
                return candidate;
            }
        }
        whyNot = fmt::format("{} kept files already", kMaxKeptAside);
    } catch (const std::exception& e) {
        whyNot = e.what();
    }
    saveBlocked_ = true;
    return std::nullopt;
}

std::string Preferences::Serialize() const {
    json values = json::object();
    for (const auto& [key, value] : values_) {
        // JSON keys must be UTF-8; one bad key must not stop every other value from being saved.
        try {
            (void)json(key).dump();
        } catch (const json::exception&) {
            log(fmt::format("Preferences: key {:?} is not UTF-8; not saving it", key));
            continue;
        }
        if (const int* i = std::get_if<int>(&value)) {
            values[key] = {{"int", *i}};
        } else {
            values[key] = {{"float", floatToJson(std::get<float>(value))}};
        }
    }
    // The indented text ends in a newline and has its keys sorted, so the same values give the
    // same bytes.
    const json doc = {{"version", kFileVersion}, {"values", std::move(values)}};
    return doc.dump(2) + "\n";
}

// The flag is cleared only by Open() and by a save that was written, so a save retried every frame
// calls onSaveTrouble once.
void Preferences::TellTrouble(const std::string& why) {
    if (!troubleTold_ && onSaveTrouble) {
        onSaveTrouble(why);
    }
    troubleTold_ = true;
}

bool Preferences::save() {
    if (!dirty_) {
        return true;
    }
    if (path_.empty()) {
        dirty_ = false; // memory-only: nothing to write
        return true;
    }
    if (inUseElsewhere_) {
        return false; // said so when the file was opened
    }
    if (saveBlocked_) {
        TellTrouble("the damaged preference file could not be moved aside");
        return false; // logged when the file was opened
    }
    const auto dir = folderOf(path_);
    std::string bytes;
    try {
        bytes = Serialize();
        // The same limit that readFile() enforces, so a save cannot produce a file that the next
        // Open() would refuse for its size.
        if (bytes.size() > kMaxFileBytes) {
            throw std::length_error(fmt::format("the preferences have grown past {} bytes", kMaxFileBytes));
        }
        ops_->CreateParent(dir);
        // Reached without the lock when Open() could not create the folder or the lock file, or
        // after UseFileOps(). Another game may have taken the file since.
        if (!locked_ && !TakeLock()) {
            TellTrouble("another running game holds the preference file");
            return false;
        }
        Replace(path_, bytes);
        // Makes the rename itself durable. If this throws, the new file may already be in place,
        // but the values stay dirty and the next save writes them again.
        ops_->SyncDir(dir);
    } catch (const std::exception& e) {
        ++failedSaves_;
        auto line = fmt::format("Preferences: could not save {} ({}); keeping the changes and trying again",
                                path_.string(), e.what());
        // The line contains the reason, so a repeated failure is logged once and a different one
        // is logged anew.
        if (line != lastFailure_) {
            log(line);
            lastFailure_ = std::move(line);
        }
        TellTrouble(plainReason(e));
        return false;
    }
    if (failedSaves_ > 0) {
        log(fmt::format("Preferences: saved {} after {} failed attempts", path_.string(), failedSaves_));
        failedSaves_ = 0;
        lastFailure_.clear();
    }
    troubleTold_ = false;
    dirty_ = false;
    // Runs only after the main file is written and flushed, so the older copy is not replaced
    // before the newer file is complete. A failure here does not make the save fail.
    KeepLastGood(bytes);
    return true;
}

void Preferences::Replace(const std::filesystem::path& target, const std::string& bytes) {
    // Outside the try because there is no name to remove if this throws.
    const auto temp = ops_->WriteTemp(target, bytes);
    try {
        // The data must be on disk before the rename; otherwise a power loss could leave the
        // target's name on an empty or partial file.
        ops_->Flush(temp);
        ops_->Rename(temp, target);
    } catch (const std::exception&) {
        try {
            ops_->Remove(temp);
        } catch (const std::exception&) {
            // Left over; the next open removes it.
        }
        // The inner handler has ended by now, so this passes on the error from Flush or Rename,
        // not one from Remove.
        throw;
    }
}

// Failures are logged but not thrown, and dirty_ stays false, so the copy is tried again only when
// a later change is saved.
void Preferences::KeepLastGood(const std::string& bytes) {
    const auto bak = BackupPath();
    try {
        Replace(bak, bytes);
        // The folder is flushed by the next save; a power loss before that keeps the older copy, complete.
        lastBackupFailure_.clear();
    } catch (const std::exception& e) {
        auto line = fmt::format("Preferences: saved {} but could not keep its last good copy {} ({})",
                                path_.string(), bak.string(), e.what());
        if (line != lastBackupFailure_) {
            log(line);
            lastBackupFailure_ = std::move(line);
        }
    }
}

int Preferences::getInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : def;
}

void Preferences::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (sameValue(it->second, value)) {
        return;
    } else {
        it->second = value;
    }
    dirty_ = true;
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}

// True for either type, so getInt() can still return its default for a key that exists but holds a
// float.
bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Returns copies, which stay valid when the store changes afterwards.
std::vector<std::pair<std::string, std::variant<int, float>>> Preferences::entries() const {
    return {values_.begin(), values_.end()};
}

void Preferences::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        // Removing a key that does not exist leaves dirty_ as it was, so it causes no write.
        values_.erase(it);
        dirty_ = true;
    }
}

void Preferences::deleteAll() {
    // An empty store has nothing to lose, so it is not marked dirty; otherwise the next save()
    // writes an empty "values" object.
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

} // namespace hg::engine
