#include "engine/prefs/Preferences.h"
#include "engine/prefs/PosixPrefsFileOps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using hg::engine::PosixPrefsFileOps;
using hg::engine::Preferences;
using hg::engine::PrefsFileOps;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Stands for the process dying: not a std::exception, so nothing on the way is meant to handle it.
struct SimulatedCrash {};

// The real file system, one step at a time, recording the steps; can fail or crash at a chosen step
// (before doing it). After a crash every further call crashes too: the process is gone.
class ScriptedOps final : public PrefsFileOps {
public:
    enum class Stop { Fail, Crash };
    std::vector<std::string> steps;
    std::string stopAt;
    Stop how = Stop::Fail;

    void createParent(const fs::path& dir) override {
        step("createParent");
        real.createParent(dir);
    }
    void writeTemp(const fs::path& temp, std::string_view bytes) override {
        step("writeTemp");
        real.writeTemp(temp, bytes);
    }
    void flush(const fs::path& temp) override {
        step("flush");
        real.flush(temp);
    }
    void rename(const fs::path& from, const fs::path& to) override {
        step("rename");
        real.rename(from, to);
    }
    void syncDir(const fs::path& dir) override {
        step("syncDir");
        real.syncDir(dir);
    }
    void remove(const fs::path& path) override {
        step("remove");
        real.remove(path);
    }
    bool keepAside(const fs::path& from, const fs::path& to) override {
        step("keepAside");
        return real.keepAside(from, to);
    }

private:
    void step(const std::string& name) {
        if (crashed_) {
            throw SimulatedCrash{};
        }
        steps.push_back(name);
        if (name != stopAt) {
            return;
        }
        if (how == Stop::Crash) {
            crashed_ = true;
            throw SimulatedCrash{};
        }
        throw std::system_error(ENOSPC, std::generic_category(), "test disk full");
    }
    PosixPrefsFileOps real;
    bool crashed_ = false;
};

// One folder as a disk sees it when the power goes: file data counts once flushed, folder entries once the
// folder is flushed. Anything else is lost in a crash.
class PowerLossDisk final : public PrefsFileOps {
public:
    std::string crashAt;

    // Takes a real, fully flushed file as the starting state.
    void adopt(const fs::path& p) {
        const int inode = newInode();
        inodes_[inode] = {readBytes(p), readBytes(p)};
        live_[p] = inode;
        durable_[p] = inode;
    }
    // Puts what survived the crash back on the real disk, for a real open() to read.
    void restoreSurvivors(const fs::path& dir) {
        for (const auto& name : filesIn(dir)) {
            fs::remove(dir / name);
        }
        for (const auto& [p, inode] : durable_) {
            writeBytes(p, inodes_[inode].flushed);
        }
    }

    void createParent(const fs::path&) override { step("createParent"); }
    void writeTemp(const fs::path& temp, std::string_view bytes) override {
        step("writeTemp");
        auto it = live_.find(temp);
        const int inode = it != live_.end() ? it->second : (live_[temp] = newInode());
        inodes_[inode].written = std::string(bytes);
    }
    void flush(const fs::path& temp) override {
        step("flush");
        auto& node = inodes_.at(live_.at(temp));
        node.flushed = node.written;
    }
    void rename(const fs::path& from, const fs::path& to) override {
        step("rename");
        live_[to] = live_.at(from);
        live_.erase(from);
    }
    void syncDir(const fs::path&) override {
        step("syncDir");
        durable_ = live_;
    }
    void remove(const fs::path& path) override {
        step("remove");
        live_.erase(path);
    }
    bool keepAside(const fs::path&, const fs::path&) override {
        ADD_FAILURE() << "not part of a save";
        return false;
    }

private:
    struct Inode {
        std::string written;
        std::string flushed;
    };
    int newInode() { return next_++; }
    void step(const std::string& name) {
        if (crashed_ || name == crashAt) {
            crashed_ = true;
            throw SimulatedCrash{};
        }
    }
    std::map<int, Inode> inodes_;
    std::map<fs::path, int> live_;
    std::map<fs::path, int> durable_;
    int next_ = 0;
    bool crashed_ = false;
};

// A fresh folder for each test under the test temp dir, and a log that the test reads.
class PreferencesFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::path(testing::TempDir()) / "hg-prefs" / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Preferences make(std::shared_ptr<PrefsFileOps> ops = nullptr) {
        return Preferences([this](const std::string& line) { logLines.push_back(line); }, std::move(ops));
    }
    Preferences reopen() {
        Preferences p = make();
        p.open(file);
        return p;
    }
    bool logged(std::initializer_list<std::string> parts) const {
        return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
        });
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> logLines;
};

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// --- reads, writes and types
// ---------------------------------------------------------------------------------

TEST(PreferencesValues, ReadOfOtherTypeOrMissingKeyReturnsTheDefault) {
    struct Case {
        const char* name;
        std::function<void(Preferences&)> store;
        bool hasKey;
        int expectInt;
        float expectFloat;
    };
    const Case cases[] = {
        {"nothing stored", [](Preferences&) {}, false, -7, -7.5f},
        {"int", [](Preferences& p) { p.setInt("k", 3); }, true, 3, -7.5f},
        {"float", [](Preferences& p) { p.setFloat("k", 2.5f); }, true, -7, 2.5f},
        {"float zero is still a float", [](Preferences& p) { p.setFloat("k", 0.f); }, true, -7, 0.f},
        {"float replaces int",
         [](Preferences& p) {
             p.setInt("k", 3);
             p.setFloat("k", 2.5f);
         },
         true, -7, 2.5f},
        {"int replaces float",
         [](Preferences& p) {
             p.setFloat("k", 2.5f);
             p.setInt("k", 3);
         },
         true, 3, -7.5f},
        {"keys are case-sensitive", [](Preferences& p) { p.setInt("K", 3); }, false, -7, -7.5f},
        {"deleted key",
         [](Preferences& p) {
             p.setInt("k", 3);
             p.deleteKey("k");
         },
         false, -7, -7.5f},
        {"delete all",
         [](Preferences& p) {
             p.setInt("k", 3);
             p.setFloat("other", 1.f);
             p.deleteAll();
         },
         false, -7, -7.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences p([](const std::string&) {});
        c.store(p);
        EXPECT_EQ(p.hasKey("k"), c.hasKey);
        EXPECT_EQ(p.getInt("k", -7), c.expectInt);
        EXPECT_EQ(bits(p.getFloat("k", -7.5f)), bits(c.expectFloat));
    }
}

TEST_F(PreferencesFile, DirtyOnlyWhenAValueReallyChanges) {
    struct Case {
        const char* name;
        std::function<void(Preferences&)> change;
        bool dirty;
    };
    const Case cases[] = {
        {"same int again", [](Preferences& p) { p.setInt("a", 1); }, false},
        {"same float again", [](Preferences& p) { p.setFloat("b", 0.f); }, false},
        {"delete a missing key", [](Preferences& p) { p.deleteKey("missing"); }, false},
        {"other int", [](Preferences& p) { p.setInt("a", 2); }, true},
        {"same number, other type", [](Preferences& p) { p.setFloat("a", 1.f); }, true},
        {"negative zero", [](Preferences& p) { p.setFloat("b", -0.f); }, true},
        {"new key", [](Preferences& p) { p.setInt("c", 0); }, true},
        {"delete a key", [](Preferences& p) { p.deleteKey("a"); }, true},
        {"delete all", [](Preferences& p) { p.deleteAll(); }, true},
    };
    {
        Preferences base = make();
        base.open(file);
        base.setInt("a", 1);
        base.setFloat("b", 0.f);
        ASSERT_TRUE(base.save());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ops = std::make_shared<ScriptedOps>();
        Preferences p = make(ops);
        p.open(file);
        ASSERT_FALSE(p.dirty());
        c.change(p);
        EXPECT_EQ(p.dirty(), c.dirty);
        EXPECT_TRUE(p.save());
        EXPECT_FALSE(p.dirty());
        const bool wrote = std::count(ops->steps.begin(), ops->steps.end(), "writeTemp") == 1;
        EXPECT_EQ(wrote, c.dirty);
        // Put the baseline back for the next case.
        p.deleteAll();
        p.setInt("a", 1);
        p.setFloat("b", 0.f);
        ASSERT_TRUE(p.save());
    }
}

TEST(PreferencesValues, WithoutAFileSavingTouchesNoFile) {
    auto ops = std::make_shared<ScriptedOps>();
    Preferences p([](const std::string&) {}, ops);
    p.setInt("k", 1);
    EXPECT_TRUE(p.save());
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(ops->steps.empty());
}

// --- the file
// ------------------------------------------------------------------------------------------------

TEST_F(PreferencesFile, ValuesSurviveSaveAndReopenBitForBit) {
    const std::pair<const char*, int> ints[] = {
        {"gun_Selected", 2}, {"min", INT_MIN}, {"max", INT_MAX}, {"", -1}, {"Key", 10}, {"key", 11},
    };
    using L = std::numeric_limits<float>;
    const std::pair<const char*, float> floats[] = {
        {"SoundValue", 0.5f},
        {"tenth", 0.1f},
        {"third", 1.f / 3.f},
        {"negative zero", -0.f},
        {"tiny", L::denorm_min()},
        {"smallest normal", L::min()},
        {"largest", L::max()},
        {"lowest", L::lowest()},
        {"epsilon above one", 1.f + L::epsilon()},
        {"odd", 123456.789f},
        {"infinity", L::infinity()},
        {"minus infinity", -L::infinity()},
        {"with \"quotes\" and \\", 7.25f},
        {"\xc3\xbcnicode \xe2\x9c\x93", -3.75f},
    };
    {
        Preferences p = make();
        p.open(file);
        for (const auto& [k, v] : ints) {
            p.setInt(k, v);
        }
        for (const auto& [k, v] : floats) {
            p.setFloat(k, v);
        }
        p.setFloat("not a number", L::quiet_NaN());
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(p.dirty());
    }
    Preferences back = reopen();
    EXPECT_FALSE(back.dirty());
    for (const auto& [k, v] : ints) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.getInt(k, 99), v);
    }
    for (const auto& [k, v] : floats) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bits(back.getFloat(k, 99.f)), bits(v));
    }
    EXPECT_TRUE(std::isnan(back.getFloat("not a number", 0.f)));
    EXPECT_TRUE(logLines.empty());

    // Other tools (the flow tests, a player with an editor) read this layout.
    const auto doc = nlohmann::json::parse(readBytes(file));
    EXPECT_EQ(doc.at("version"), 1);
    EXPECT_EQ(doc.at("values").at("gun_Selected"), nlohmann::json::parse(R"({"int":2})"));
    EXPECT_EQ(doc.at("values").at("SoundValue"), nlohmann::json::parse(R"({"float":0.5})"));
}

TEST_F(PreferencesFile, OpenReplacesTheValuesAndAMissingFileStartsEmpty) {
    Preferences p = make();
    p.setInt("left over", 1);
    p.open(file);
    EXPECT_FALSE(p.hasKey("left over"));
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(p.save());
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing to write";
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PreferencesFile, SaveCreatesMissingParentFolders) {
    file = dir / "data" / "hunting-ground" / "prefs.json";
    Preferences p = make();
    p.open(file);
    p.setInt("gun_Selected", 3);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(reopen().getInt("gun_Selected"), 3);
}

// --- damaged files
// -------------------------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    const char* bytes;
    bool keepsGoodEntry; // only single entries are bad: the good entry "keep" is loaded
};

const DamagedCase kDamaged[] = {
    {"garbage", "not json \x01\x02\xff", false},
    {"truncated", R"({"version":1,"values":{"keep":{"int":5},"Sou)", false},
    {"empty", "", false},
    {"top level is a list", R"([{"keep":{"int":5}}])", false},
    {"no version", R"({"values":{"keep":{"int":5}}})", false},
    {"version is a string", R"({"version":"1","values":{"keep":{"int":5}}})", false},
    {"newer version", R"({"version":2,"values":{"keep":{"int":5}}})", false},
    {"values is a list", R"({"version":1,"values":[5]})", false},
    {"int holds a string", R"({"version":1,"values":{"keep":{"int":5},"bad":{"int":"2"}}})", true},
    {"int holds a fraction", R"({"version":1,"values":{"keep":{"int":5},"bad":{"int":2.5}}})", true},
    {"int out of range", R"({"version":1,"values":{"keep":{"int":5},"bad":{"int":4294967296}}})", true},
    {"float holds a bool", R"({"version":1,"values":{"keep":{"int":5},"bad":{"float":true}}})", true},
    {"float holds a word", R"({"version":1,"values":{"keep":{"int":5},"bad":{"float":"half"}}})", true},
    {"float out of range", R"({"version":1,"values":{"keep":{"int":5},"bad":{"float":1e300}}})", true},
    {"float just past the largest", R"({"version":1,"values":{"keep":{"int":5},"bad":{"float":3.5e38}}})",
     true},
    {"unknown type", R"({"version":1,"values":{"keep":{"int":5},"bad":{"bool":true}}})", true},
    {"bare number", R"({"version":1,"values":{"keep":{"int":5},"bad":3}})", true},
    {"two types", R"({"version":1,"values":{"keep":{"int":5},"bad":{"int":1,"float":1.0}}})", true},
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesDamaged : public PreferencesFile, public testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferencesDamaged, IsKeptAsideAndTheStoreStartsFromDefaults) {
    const DamagedCase& c = GetParam();
    writeBytes(file, c.bytes);
    const fs::path kept = dir / "prefs.json.damaged-1";

    Preferences p = make();
    p.open(file);

    EXPECT_EQ(readBytes(kept), c.bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json.damaged-1"});
    EXPECT_TRUE(logged({"could not read", file.string(), kept.string()}))
        << (logLines.empty() ? "no log line" : logLines.front());
    EXPECT_FALSE(p.hasKey("bad"));
    EXPECT_EQ(p.hasKey("keep"), c.keepsGoodEntry);
    EXPECT_EQ(p.getInt("keep", -1), c.keepsGoodEntry ? 5 : -1);

    // What is saved next is a clean file that reads back without complaint.
    p.setInt("new", 1);
    ASSERT_TRUE(p.save());
    logLines.clear();
    Preferences back = reopen();
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    EXPECT_EQ(back.getInt("new"), 1);
    EXPECT_EQ(back.getInt("keep", -1), c.keepsGoodEntry ? 5 : -1);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesDamaged, testing::ValuesIn(kDamaged), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

TEST_F(PreferencesFile, SecondDamagedFileDoesNotOverwriteTheFirstKeptOne) {
    writeBytes(file, "first damaged");
    make().open(file);
    writeBytes(file, "second damaged");
    make().open(file);

    EXPECT_EQ(readBytes(dir / "prefs.json.damaged-1"), "first damaged");
    EXPECT_EQ(readBytes(dir / "prefs.json.damaged-2"), "second damaged");
    EXPECT_TRUE(logged({"could not read", "prefs.json.damaged-2"}));
}

TEST_F(PreferencesFile, DamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
    writeBytes(file, "damaged");
    auto ops = std::make_shared<ScriptedOps>();
    ops->stopAt = "keepAside";
    Preferences p = make(ops);
    p.open(file);
    EXPECT_TRUE(logged({"could not read", file.string(), "test disk full"}));

    ops->stopAt.clear();
    p.setInt("gun_Selected", 2);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(readBytes(file), "damaged");
}

// --- crash-safe writes
// ---------------------------------------------------------------------------------------

struct CrashCase {
    const char* before; // the step the crash stops; "" lets the save finish
    bool processCrashLeavesNew;
    bool powerLossLeavesNew;
};

// A process crash loses nothing that reached the kernel, so the rename commits; a power loss keeps only what
// was flushed, so the folder flush commits.
const CrashCase kCrashes[] = {
    {"createParent", false, false}, {"writeTemp", false, false}, {"flush", false, false},
    {"rename", false, false},       {"syncDir", true, false},    {"", true, true},
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << "crash before " << (*c.before ? c.before : "nothing");
}

class PreferencesCrash : public PreferencesFile, public testing::WithParamInterface<CrashCase> {
protected:
    void SetUp() override {
        PreferencesFile::SetUp();
        Preferences old = make();
        old.open(file);
        old.setInt("gun_Selected", 1);
        old.setFloat("SoundValue", 0.25f);
        old.setInt("onlyOld", 7);
        ASSERT_TRUE(old.save());
    }
    void saveNewValues(std::shared_ptr<PrefsFileOps> ops) {
        Preferences p = make(std::move(ops));
        p.open(file);
        p.setInt("gun_Selected", 2);
        p.setFloat("SoundValue", 0.75f);
        p.deleteKey("onlyOld");
        p.setInt("onlyNew", 9);
        try {
            const bool saved = p.save();
            EXPECT_EQ(saved, std::string(GetParam().before).empty());
        } catch (const SimulatedCrash&) {
            EXPECT_FALSE(std::string(GetParam().before).empty()) << "crashed without a crash";
        }
    }
    void expectComplete(bool expectNew) {
        logLines.clear();
        Preferences p = reopen();
        EXPECT_TRUE(logLines.empty()) << "the file was damaged: " << logLines.front();
        const bool isNew = p.getInt("gun_Selected") == 2 && p.getFloat("SoundValue") == 0.75f &&
                           !p.hasKey("onlyOld") && p.getInt("onlyNew") == 9;
        const bool isOld = p.getInt("gun_Selected") == 1 && p.getFloat("SoundValue") == 0.25f &&
                           p.getInt("onlyOld") == 7 && !p.hasKey("onlyNew");
        EXPECT_TRUE(isOld || isNew) << "a mix of old and new values";
        EXPECT_EQ(isNew, expectNew);

        // A temporary file left over by the crash does not stop the next save.
        p.setInt("after", 1);
        EXPECT_TRUE(p.save());
        EXPECT_EQ(reopen().getInt("after"), 1);
    }
};

TEST_P(PreferencesCrash, ProcessCrashLeavesTheOldOrTheNewFileComplete) {
    auto ops = std::make_shared<ScriptedOps>();
    ops->stopAt = GetParam().before;
    ops->how = ScriptedOps::Stop::Crash;
    saveNewValues(ops);
    expectComplete(GetParam().processCrashLeavesNew);
}

TEST_P(PreferencesCrash, PowerLossLeavesTheOldOrTheNewFileComplete) {
    auto disk = std::make_shared<PowerLossDisk>();
    disk->adopt(file);
    disk->crashAt = GetParam().before;
    saveNewValues(disk);
    disk->restoreSurvivors(dir);
    expectComplete(GetParam().powerLossLeavesNew);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesCrash, testing::ValuesIn(kCrashes), [](const auto& info) {
    return std::string(*info.param.before ? info.param.before : "none");
});

class PreferencesFailedWrite : public PreferencesFile, public testing::WithParamInterface<const char*> {};

TEST_P(PreferencesFailedWrite, StaysDirtyAndIsWrittenOnALaterSave) {
    {
        Preferences old = make();
        old.open(file);
        old.setInt("gun_Selected", 1);
        ASSERT_TRUE(old.save());
    }
    const std::string oldBytes = readBytes(file);
    auto ops = std::make_shared<ScriptedOps>();
    ops->stopAt = GetParam();
    Preferences p = make(ops);
    p.open(file);
    p.setInt("gun_Selected", 2);

    EXPECT_FALSE(p.save());
    EXPECT_TRUE(p.dirty());
    EXPECT_TRUE(logged({"could not save", file.string(), "test disk full"}));
    if (std::string(GetParam()) != "syncDir") {
        EXPECT_EQ(readBytes(file), oldBytes);
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json"}) << "no temporary file left behind";
    }
    EXPECT_FALSE(p.save()) << "still failing";
    EXPECT_TRUE(p.dirty());

    ops->stopAt.clear();
    EXPECT_TRUE(p.save());
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(reopen().getInt("gun_Selected"), 2);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesFailedWrite,
                         testing::Values("createParent", "writeTemp", "flush", "rename", "syncDir"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PreferencesFile, RealWriteFailureStaysDirty) {
    writeBytes(dir / "blocker", "a file where the folder should be");
    file = dir / "blocker" / "prefs.json";
    Preferences p = make();
    p.open(file);
    p.setInt("gun_Selected", 2);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(p.dirty());
    EXPECT_TRUE(logged({"could not save", file.string()}));
}

// --- where the file lives
// ------------------------------------------------------------------------------------

TEST(PreferencesPath, CommandLineThenEnvironmentThenXdgThenHome) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::optional<std::string> cli;
        Env env;
        fs::path expected;
    };
    const Env all = {{"HG_PREFS", "/env/p.json"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
    const Case cases[] = {
        {"command line wins", "/cli/p.json", all, "/cli/p.json"},
        {"empty command line is no path", "", all, "/env/p.json"},
        {"environment variable", std::nullopt, all, "/env/p.json"},
        {"empty variable is unset",
         std::nullopt,
         {{"HG_PREFS", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/xdg/hunting-ground/prefs.json"},
        {"relative XDG folder is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/hunting-ground/prefs.json"},
        {"home", std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/hunting-ground/prefs.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&](const char* n) -> std::optional<std::string> {
            const auto it = c.env.find(n);
            return it != c.env.end() ? std::optional(it->second) : std::nullopt;
        };
        EXPECT_EQ(Preferences::defaultPath(c.cli, "hunting-ground", lookup), c.expected);
    }
}

TEST(PreferencesPath, ReadsTheProcessEnvironment) {
    const char* was = std::getenv("HG_PREFS");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("HG_PREFS", "/from/env/prefs.json", 1);
    EXPECT_EQ(Preferences::defaultPath(std::nullopt, "hunting-ground"), fs::path("/from/env/prefs.json"));
    EXPECT_EQ(Preferences::defaultPath("/cli.json", "hunting-ground"), fs::path("/cli.json"));
    if (saved) {
        setenv("HG_PREFS", saved->c_str(), 1);
    } else {
        unsetenv("HG_PREFS");
    }
}

} // namespace
