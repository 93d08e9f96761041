#include "engine/prefs/Preferences.h"

#include "engine/prefs/PosixPrefsFileOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <vector>

namespace hg::engine {

namespace {

using nlohmann::json;

constexpr int kFileVersion = 1;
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
    if (std::isnan(f)) {
        return "nan";
    }
    if (std::isinf(f)) {
        return f > 0 ? "inf" : "-inf";
    }
    const double shortest = std::strtod(fmt::format("{}", f).c_str(), nullptr);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(f)) {
        return shortest;
    }
    return static_cast<double>(f);
}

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
        why = "holds an int out of range";
        return std::nullopt;
    }
    if (type == "float") {
        if (v.is_number()) {
            const double d = v.get<double>();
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

struct Loaded {
    std::map<std::string, std::variant<int, float>, std::less<>> values;
    std::vector<std::string> badEntries;
    std::string fatal; // the whole file is unusable
};

Loaded parseFile(const std::string& bytes) {
    Loaded out;
    json doc;
    try {
        doc = json::parse(bytes);
    } catch (const json::exception& e) {
        out.fatal = jsonReason(e);
        return out;
    }
    if (!doc.is_object()) {
        out.fatal = "it is not a JSON object";
        return out;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        out.fatal = "it has no version number";
        return out;
    }
    if (version->get<std::int64_t>() != kFileVersion) {
        out.fatal =
            fmt::format("it has version {}, this game reads version {}", version->dump(), kFileVersion);
        return out;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        out.fatal = "it has no \"values\" object";
        return out;
    }
    for (const auto& [key, entry] : values->items()) {
        std::string why;
        if (auto v = parseEntry(entry, why)) {
            out.values.emplace(key, *v);
        } else {
            out.badEntries.push_back(fmt::format("\"{}\" = {} {}", clip(key), clip(entry.dump()), why));
        }
    }
    return out;
}

bool readWholeFile(const std::filesystem::path& p, std::string& bytes, std::string& why) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (f == nullptr) {
        why = std::generic_category().message(errno);
        return false;
    }
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.append(buf, n);
    }
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        why = std::generic_category().message(err);
        return false;
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& p) {
    auto dir = p.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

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

std::filesystem::path Preferences::defaultPath(const std::optional<std::string>& cliPath) {
    return defaultPath(cliPath, [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    });
}

std::filesystem::path Preferences::defaultPath(const std::optional<std::string>& cliPath,
                                               const EnvLookup& env) {
    if (cliPath && !cliPath->empty()) {
        return *cliPath;
    }
    if (auto p = env("HG_PREFS"); p && !p->empty()) {
        return *p;
    }
    const auto inData = std::filesystem::path("hunting-ground") / "prefs.json";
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

void Preferences::open(std::filesystem::path path) {
    values_.clear();
    dirty_ = false;
    saveBlocked_ = false;
    lastFailure_.clear();
    failedSaves_ = 0;
    path_ = std::move(path);

    std::error_code ec;
    const auto status = std::filesystem::status(path_, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return; // first run
    }
    std::string bytes;
    std::string why;
    if (ec) {
        why = ec.message();
    } else if (!std::filesystem::is_regular_file(status)) {
        why = "it is not a regular file";
    } else {
        readWholeFile(path_, bytes, why);
    }
    Loaded loaded;
    if (why.empty()) {
        loaded = parseFile(bytes);
        why = loaded.fatal;
    }
    if (why.empty() && loaded.badEntries.empty()) {
        values_ = std::move(loaded.values);
        return;
    }

    std::string keepFailure;
    const auto kept = keepAside(keepFailure);
    if (!why.empty()) {
        if (kept) {
            log(fmt::format("Preferences: could not read {} ({}); kept it as {} and started from defaults",
                            path_.string(), why, kept->string()));
        } else {
            log(fmt::format(
                "Preferences: could not read {} ({}) nor keep it aside ({}); started from defaults "
                "and will not save over it",
                path_.string(), why, keepFailure));
        }
        return;
    }

    // Some entries are bad: keep the good ones, and the original file for whoever wants the rest.
    values_ = std::move(loaded.values);
    const std::string entries = fmt::format("{}", fmt::join(loaded.badEntries, "; "));
    const std::string count = loaded.badEntries.size() == 1
                                  ? std::string("an entry")
                                  : fmt::format("{} entries", loaded.badEntries.size());
    if (kept) {
        log(fmt::format("Preferences: could not read {} of {} ({}); kept the file as {}, loaded the "
                        "other {} and those keys start from defaults",
                        count, path_.string(), entries, kept->string(), values_.size()));
        dirty_ = true; // the file is gone; write the good entries back
    } else {
        log(fmt::format("Preferences: could not read {} of {} ({}) nor keep the file aside ({}); loaded "
                        "the other {} and will not save over it",
                        count, path_.string(), entries, keepFailure, values_.size()));
    }
}

std::optional<std::filesystem::path> Preferences::keepAside(std::string& whyNot) {
    try {
        for (int n = 1; n <= kMaxKeptAside; ++n) {
            auto candidate = withSuffix(path_, fmt::format(".damaged-{}", n));
            if (ops_->keepAside(path_, candidate)) {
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

std::string Preferences::serialize() const {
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
    const json doc = {{"version", kFileVersion}, {"values", std::move(values)}};
    return doc.dump(2) + "\n";
}

bool Preferences::save() {
    if (!dirty_) {
        return true;
    }
    if (path_.empty()) {
        dirty_ = false; // memory-only: nothing to write
        return true;
    }
    if (saveBlocked_) {
        return false; // said so when the file was opened
    }
    const auto dir = folderOf(path_);
    const auto temp = withSuffix(path_, ".tmp");
    try {
        const std::string bytes = serialize();
        ops_->createParent(dir);
        ops_->writeTemp(temp, bytes);
        ops_->flush(temp);
        ops_->rename(temp, path_);
        ops_->syncDir(dir);
    } catch (const std::exception& e) {
        try {
            ops_->remove(temp);
        } catch (const std::exception&) {
            // Left over; the next save truncates it.
        }
        ++failedSaves_;
        auto line = fmt::format("Preferences: could not save {} ({}); keeping the changes and trying again",
                                path_.string(), e.what());
        if (line != lastFailure_) {
            log(line);
            lastFailure_ = std::move(line);
        }
        return false;
    }
    if (failedSaves_ > 0) {
        log(fmt::format("Preferences: saved {} after {} failed attempts", path_.string(), failedSaves_));
        failedSaves_ = 0;
        lastFailure_.clear();
    }
    dirty_ = false;
    return true;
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

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<std::pair<std::string, std::variant<int, float>>> Preferences::entries() const {
    return {values_.begin(), values_.end()};
}

void Preferences::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Preferences::deleteAll() {
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

} // namespace hg::engine
