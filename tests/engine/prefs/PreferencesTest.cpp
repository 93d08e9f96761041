/*
 * Exercises a store of int and float values kept in a JSON file: its typing rules, the exact round
 * trip, recovery from damage, behaviour when a save is cut short, locking between two users, and
 * the choice of path. The store reaches the disk through a PrefsFileOps, so the tests can hand it
 * the real one, a wrapper that records and stops steps, or an in-memory model of a disk losing
 * power. One fixture gives each test its own folder and collects log lines, and the damage, crash
 * and failed-write suites build on it. The crash tests count the steps of a save by position, so
 * changing the order of those steps means changing their table as well.
 */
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

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using hg::engine::PosixPrefsFileOps;
using hg::engine::Preferences;
using hg::engine::PrefsFileOps;

// A file that cannot be opened reads as an empty string. Where missing and empty must be told
// apart, the folder has to be checked as well.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The parent folder has to exist already: a failed open is not
// reported.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names of files and folders alike, one level deep. Sorted because directory iteration has no
// defined order and the tests compare whole lists.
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
    // Fail throws a std::system_error, which a save is expected to turn into a false result. Crash
    // throws SimulatedCrash, which has to travel out of the store untouched.
    enum class Stop { Fail, Crash };
    // A step goes in before stopAt is checked, so a step that fails there is still listed; one
    // stopped by crashBeforeStep is not.
    std::vector<std::string> steps;
    // Matches by name each time the step comes up, so the failure lasts until this is cleared.
    // Empty matches no step.
    std::string stopAt;
    Stop how = Stop::Fail;
    // Compared with steps.size(), so clearing `steps` restarts the count at 0. -1 equals no size
    // and leaves it off.
    int crashBeforeStep = -1; // crash before the step with this index in `steps`

    void CreateParent(const fs::path& dir) override {
        step("createParent");
        real.CreateParent(dir);
    }
    bool Lock(const fs::path& lockFile) override {
        step("lock");
        return real.Lock(lockFile);
    }
    // Not a step: it is neither recorded nor stopped, so the lock can still be given back after a
    // simulated crash, and the expected step lists need no entry for it.
    void unlock() override { real.unlock(); }
    fs::path WriteTemp(const fs::path& target, std::string_view bytes) override {
        step("writeTemp");
        return real.WriteTemp(target, bytes);
    }
    void Flush(const fs::path& temp) override {
        step("flush");
        real.Flush(temp);
    }
    void Rename(const fs::path& from, const fs::path& to) override {
        step("rename");
        real.Rename(from, to);
    }
    void SyncDir(const fs::path& dir) override {
        step("syncDir");
        real.SyncDir(dir);
    }
    void Remove(const fs::path& path) override {
        step("remove");
        real.Remove(path);
    }
    bool KeepAside(const fs::path& from, const fs::path& to) override {
        step("keepAside");
        return real.KeepAside(from, to);
    }

private:
    // Runs ahead of the real call in each method, so a step that throws here has left the disk as
    // it was.
    void step(const std::string& name) {
        if (crashed_) {
            throw SimulatedCrash{};
        }
        if (static_cast<int>(steps.size()) == crashBeforeStep) {
            crashed_ = true;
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
        // A real error code with a text of its own: tests look for the text in the log and for the
        // wording of ENOSPC in what the player is told.
        throw std::system_error(ENOSPC, std::generic_category(), "test disk full");
    }
    PosixPrefsFileOps real;
    bool crashed_ = false;
};

// One folder as a disk sees it when the power goes: file data counts once flushed, folder entries once the
// folder is flushed. Anything else is lost in a crash.
class PowerLossDisk final : public PrefsFileOps {
public:
    int crashBeforeStep = -1; // counted from when it is set

    // Takes a real, fully flushed file as the starting state.
    void Adopt(const fs::path& p) {
        // Both maps point at the same inode and its written and flushed bytes are equal, so a
        // crash straight after this would lose nothing.
        const int inode = NewInode();
        inodes_[inode] = {readBytes(p), readBytes(p)};
        live_[p] = inode;
        durable_[p] = inode;
    }
    // Puts what survived the crash back on the real disk, for a real open() to read.
    void RestoreSurvivors(const fs::path& dir) {
        // Clears the real folder first, so that files the model does not hold as durable, the last
        // good copy and the lock file among them, do not outlive the power loss.
        for (const auto& name : filesIn(dir)) {
            fs::remove(dir / name);
        }
        for (const auto& [p, inode] : durable_) {
            // Writes the flushed bytes, not the written ones: an entry that reached the disk ahead
            // of its data would come back as an empty file.
            writeBytes(p, inodes_[inode].flushed);
        }
    }

    void CreateParent(const fs::path&) override { step("createParent"); }
    // Grants the lock without counting a step, so the positions in the crash table stay those of
    // the save itself.
    bool Lock(const fs::path&) override { return true; }
    void unlock() override {}
    fs::path WriteTemp(const fs::path& target, std::string_view bytes) override {
        step("writeTemp");
        fs::path temp = target;
        // Uses the number the next inode is about to get. NewInode then moves it on, so no two
        // temporary names are equal.
        temp += ".tmp-" + std::to_string(next_);
        const int inode = live_[temp] = NewInode();
        // `flushed` stays empty until Flush, so a rename made durable without a flush would lose
        // the content.
        inodes_[inode].written = std::string(bytes);
        return temp;
    }
    void Flush(const fs::path& temp) override {
        step("flush");
        // at() throws for a path that was not written, where [] would quietly create an entry.
        auto& node = inodes_.at(live_.at(temp));
        node.flushed = node.written;
    }
    void Rename(const fs::path& from, const fs::path& to) override {
        step("rename");
        // Changes the live view only. durable_ goes on pointing at the old inode until SyncDir,
        // which is how a power loss between the two brings the old file back.
        live_[to] = live_.at(from);
        live_.erase(from);
    }
    void SyncDir(const fs::path&) override {
        step("syncDir");
        // Commits the whole folder at once, removals and renames included.
        durable_ = live_;
    }
    void Remove(const fs::path& path) override {
        step("remove");
        live_.erase(path);
    }
    bool KeepAside(const fs::path&, const fs::path&) override {
        // The crash tests open a sound file and save it, so a call here means that the store took
        // the file for damaged.
        ADD_FAILURE() << "not part of a save";
        return false;
    }

private:
    // Content is keyed by number rather than by path, so a rename carries a file's flushed state
    // along with it.
    struct Inode {
        std::string written;
        std::string flushed;
    };
    int NewInode() { return next_++; }
    void step(const std::string&) {
        // The counter moves only while a crash is armed, because && skips the increment otherwise.
        // Armed with 3, the calls see 0, 1 and 2 and pass, and the fourth one throws; for a save
        // that is the one before the rename.
        if (crashed_ || (crashBeforeStep >= 0 && stepsSinceArmed_++ == crashBeforeStep)) {
            crashed_ = true;
            throw SimulatedCrash{};
        }
    }
    // Content by inode number; an inode stays here after its last name is gone.
    std::map<int, Inode> inodes_;
    std::map<fs::path, int> live_;
    std::map<fs::path, int> durable_;
    int next_ = 0;
    int stepsSinceArmed_ = 0;
    bool crashed_ = false;
};

// A fresh folder for each test under the test temp dir, and a log that the test reads.
class PreferencesFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterised tests contain '/', which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::path(testing::TempDir()) / "hg-prefs" / name;
        // A run that died before TearDown may have left its files here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Names the file without creating it, so a test starts with a missing file unless it
        // writes one.
        file = dir / "prefs.json";
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The log callback captures this fixture, so a store made here must not outlive the test.
    // Without ops the store works on the real disk.
    Preferences Make(std::shared_ptr<PrefsFileOps> ops = nullptr) {
        return Preferences([this](const std::string& line) { logLines.push_back(line); }, std::move(ops));
    }
    // Reads the file as a newly started game would. If another store on the file is still alive
    // this one still reads, but it logs a line and may not save; tests that expect an empty log
    // therefore close the earlier store in a block first.
    Preferences Reopen() {
        Preferences p = Make();
        p.Open(file);
        return p;
    }
    // True when a single log line contains all the parts, in any order. Parts spread over several
    // lines do not count.
    bool Logged(std::initializer_list<std::string> parts) const {
        return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
        });
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> logLines;
};

// Compares floats by pattern, because == takes 0 and -0 for equal.
std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// --- reads, writes and types
// ---------------------------------------------------------------------------------

TEST(PreferencesValues, ReadOfOtherTypeOrMissingKeyReturnsTheDefault) {
    // Each case is read back both ways: -7 and -7.5 are the defaults passed in, so seeing one of
    // them means that no value of that type was stored.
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
        // No file is opened, so the values live in memory alone.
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
    // Measured against a baseline of a = int 1 and b = float 0. Negative zero counts as a change
    // although it compares equal to zero, and so does the same number stored as the other type.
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
        // In a block of its own, so that this store has let go of the file before the cases open
        // it.
        Preferences base = Make();
        base.Open(file);
        base.setInt("a", 1);
        base.setFloat("b", 0.f);
        ASSERT_TRUE(base.save());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so its steps belong to that case alone.
        auto ops = std::make_shared<ScriptedOps>();
        Preferences p = Make(ops);
        p.Open(file);
        ASSERT_FALSE(p.Dirty());
        c.change(p);
        EXPECT_EQ(p.Dirty(), c.dirty);
        // Saving with nothing changed still reports success; the step count below shows whether it
        // wrote anything.
        EXPECT_TRUE(p.save());
        EXPECT_FALSE(p.Dirty());
        // Looks for writeTemp rather than an empty list because opening takes steps too. It has to
        // be read before the baseline is put back, since that save writes as well.
        const bool wrote = std::count(ops->steps.begin(), ops->steps.end(), "writeTemp") > 0;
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
    EXPECT_FALSE(p.Dirty());
    // Not even the lock is tried while no file has been opened, yet the save succeeds and clears
    // the dirty mark.
    EXPECT_TRUE(ops->steps.empty());
}

// --- the file
// ------------------------------------------------------------------------------------------------

TEST_F(PreferencesFile, ValuesSurviveSaveAndReopenBitForBit) {
    // Covers both ends of int, an empty key, and two keys that differ in case alone.
    const std::pair<const char*, int> ints[] = {
        {"gun_Selected", 2}, {"min", INT_MIN}, {"max", INT_MAX}, {"", -1}, {"Key", 10}, {"key", 11},
    };
    using L = std::numeric_limits<float>;
    // Values that a decimal round trip easily loses: the sign of zero, the smallest denormal, and
    // the step just above one. JSON has no number for infinity, so the file has to hold the
    // infinities in another form.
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
        Preferences p = Make();
        p.Open(file);
        for (const auto& [k, v] : ints) {
            p.setInt(k, v);
        }
        for (const auto& [k, v] : floats) {
            p.setFloat(k, v);
        }
        // Kept out of the table because the test asks for any NaN back rather than for the same
        // bit pattern.
        p.setFloat("not a number", L::quiet_NaN());
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(p.Dirty());
    }
    // Opened after the block above has closed the first store, so the log is expected to stay
    // empty.
    Preferences back = Reopen();
    EXPECT_FALSE(back.Dirty());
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
    // Each entry names its own type, which is how an int 2 and a float 2 stay apart in the file.
    // 0.5 is exact in binary, so the parsed number compares equal whatever digits were written.
    EXPECT_EQ(doc.at("values").at("gun_Selected"), nlohmann::json::parse(R"({"int":2})"));
    EXPECT_EQ(doc.at("values").at("SoundValue"), nlohmann::json::parse(R"({"float":0.5})"));
}

TEST_F(PreferencesFile, OpenReplacesTheValuesAndAMissingFileStartsEmpty) {
    Preferences p = Make();
    // Set before opening, so both the value and its dirty mark have to be gone afterwards.
    p.setInt("left over", 1);
    p.Open(file);
    EXPECT_FALSE(p.hasKey("left over"));
    EXPECT_FALSE(p.Dirty());
    EXPECT_TRUE(p.save());
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing to write";
    // A missing file is an ordinary first start, not damage, so it leaves no log line.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PreferencesFile, SaveCreatesMissingParentFolders) {
    // Two folders are missing here. The member itself is changed, because Reopen reads it.
    file = dir / "data" / "hunting-ground" / "prefs.json";
    Preferences p = Make();
    p.Open(file);
    p.setInt("gun_Selected", 3);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(Reopen().getInt("gun_Selected"), 3);
}

// --- damaged files
// -------------------------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    // A C string, so a case cannot contain a zero byte.
    const char* bytes;
    bool keepsGoodEntry; // only single entries are bad: the good entry "keep" is loaded
};

// Damage either spoils the whole file, as with a missing or unknown version, or costs single
// entries; the original is kept aside both ways. The numbers sit past the edge of their type:
// 4294967296 is 2^32 and would narrow to 0 in 32 bits, 1e300 fits a double but not a float, and
// 3.5e38 is just above the largest float, about 3.403e38.
const DamagedCase kDamaged[] = {
    {"garbage", "not json \x01\x02\xff", false},
    {"truncated", R"({"version":1,"values":{"keep":{"int":5},"Sou)", true},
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

// Takes the parameter through WithParamInterface because the base is already a testing::Test;
// TestWithParam would bring in a second one.
class PreferencesDamaged : public PreferencesFile, public testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferencesDamaged, IsKeptAsideAndTheStoreStartsFromDefaults) {
    const DamagedCase& c = GetParam();
    writeBytes(file, c.bytes);
    // The number is the first one free, which is 1 in a new folder.
    const fs::path kept = dir / "prefs.json.damaged-1";
    {
        Preferences p = Make();
        p.Open(file);

        EXPECT_EQ(readBytes(kept), c.bytes) << "the damaged file is kept as it was";
        // The original has been moved rather than copied, and opening has not written a
        // replacement. The list also proves that the kept file exists in the "empty" case, where
        // comparing contents could not.
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prefs.json.damaged-1", "prefs.json.lock"}));
        EXPECT_TRUE(Logged({"could not read", file.string(), kept.string(), "no last good copy"}))
            << (logLines.empty() ? "no log line" : logLines.front());
        EXPECT_FALSE(p.hasKey("bad"));
        EXPECT_EQ(p.hasKey("keep"), c.keepsGoodEntry);
        EXPECT_EQ(p.getInt("keep", -1), c.keepsGoodEntry ? 5 : -1);

        // What is saved next is a clean file that reads back without complaint.
        p.setInt("new", 1);
        ASSERT_TRUE(p.save());
    }
    // Opening logged the damage; from here on a line would mean that the file just saved is
    // damaged as well.
    logLines.clear();
    Preferences back = Reopen();
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    EXPECT_EQ(back.getInt("new"), 1);
    // The entry rescued from the damaged file has to be part of what the save wrote, not just held
    // in memory.
    EXPECT_EQ(back.getInt("keep", -1), c.keepsGoodEntry ? 5 : -1);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesDamaged, testing::ValuesIn(kDamaged), [](const auto& info) {
    std::string n = info.param.name;
    // The case names consist of letters and spaces, so replacing spaces is enough to make names
    // that GoogleTest accepts.
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

TEST_F(PreferencesFile, SecondDamagedFileDoesNotOverwriteTheFirstKeptOne) {
    writeBytes(file, "first damaged");
    // The temporary store ends with the statement and frees the file for the next one.
    Make().Open(file);
    writeBytes(file, "second damaged");
    Make().Open(file);

    EXPECT_EQ(readBytes(dir / "prefs.json.damaged-1"), "first damaged");
    // The next free number is taken, so the first kept file survives unchanged.
    EXPECT_EQ(readBytes(dir / "prefs.json.damaged-2"), "second damaged");
    EXPECT_TRUE(Logged({"could not read", "prefs.json.damaged-2"}));
}

TEST_F(PreferencesFile, DamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
    writeBytes(file, "damaged");
    auto ops = std::make_shared<ScriptedOps>();
    // Opening finds the damage but fails to move the file away, so the copy in place is the only
    // one there is.
    ops->stopAt = "keepAside";
    Preferences p = Make(ops);
    p.Open(file);
    EXPECT_TRUE(Logged({"could not read", file.string(), "test disk full"}));

    // The disk works again, yet this store still refuses to save, because writing would replace
    // the damaged bytes that were not kept.
    ops->stopAt.clear();
    p.setInt("gun_Selected", 2);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(readBytes(file), "damaged");
}

// --- crash-safe writes
// ---------------------------------------------------------------------------------------

struct CrashCase {
    // Also the test name, so it has to be unique; the steps of the copy get names of their own
    // here, although the recorder calls them writeTemp, flush and rename too.
    const char* before; // the step of the save the crash stops; "none" lets the save finish
    int step;           // its place among the save's steps
    // The two outcomes differ only in the syncDir row, where the rename is done but the folder is
    // not yet flushed.
    bool processCrashLeavesNew;
    bool powerLossLeavesNew;
};

// A save is the file's five steps, then the last good copy's three. A process crash loses nothing that
// reached the kernel, so the rename commits; a power loss keeps only what was flushed, so the folder flush
// commits. The last good copy comes after both.
const CrashCase kCrashes[] = {
    {"createParent", 0, false, false}, {"writeTemp", 1, false, false}, {"flush", 2, false, false},
    {"rename", 3, false, false},       {"syncDir", 4, true, false},    {"copyWriteTemp", 5, true, true},
    {"copyFlush", 6, true, true},      {"copyRename", 7, true, true},  {"none", -1, true, true},
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << "crash before " << c.before;
}

class PreferencesCrash : public PreferencesFile, public testing::WithParamInterface<CrashCase> {
protected:
    void SetUp() override {
        // Runs first because it sets up the folder and the file name used below.
        PreferencesFile::SetUp();
        // Saves the old state through the real disk and then goes out of scope, which frees the
        // file for the store under test.
        Preferences old = Make();
        old.Open(file);
        old.setInt("gun_Selected", 1);
        old.setFloat("SoundValue", 0.25f);
        old.setInt("onlyOld", 7);
        ASSERT_TRUE(old.save());
    }
    // `arm` starts the crash countdown once the store has opened the file.
    void SaveNewValues(std::shared_ptr<PrefsFileOps> ops, const std::function<void()>& arm) {
        Preferences p = Make(std::move(ops));
        p.Open(file);
        // Comes after Open, so the steps that opening takes are not counted and step 0 is the
        // first one of the save.
        arm();
        // Two values changed, one key removed and one added, so that a mix of the two states shows
        // up whichever part is stale.
        p.setInt("gun_Selected", 2);
        p.setFloat("SoundValue", 0.75f);
        p.deleteKey("onlyOld");
        p.setInt("onlyNew", 9);
        const bool crashes = GetParam().step >= 0;
        try {
            EXPECT_TRUE(p.save());
            // Reached in a crash case if the crash was swallowed inside save() or if the save took
            // fewer steps than the table says.
            EXPECT_FALSE(crashes) << "the crash never came";
        } catch (const SimulatedCrash&) {
            EXPECT_TRUE(crashes) << "crashed without a crash";
        }
    }
    // Opens what the crash left behind and demands one of the two whole states, with no sign of
    // damage, and then a working save.
    void ExpectComplete(bool expectNew) {
        // The last good copy, where there is one, is a whole file too.
        if (fs::exists(dir / "prefs.json.bak")) {
            const auto copy = Preferences::Parse(readBytes(dir / "prefs.json.bak"));
            EXPECT_TRUE(copy.damage.empty() && copy.badEntries.empty()) << "the last good copy is damaged";
        }
        logLines.clear();
        Preferences p = Reopen();
        // Checked apart from the values, because a file repaired from the copy could hold a
        // complete state and still have been damaged.
        EXPECT_TRUE(logLines.empty()) << "the file was damaged: " << logLines.front();
        // Both states name all four keys, so a file with one entry from the other state matches
        // neither.
        const bool isNew = p.getInt("gun_Selected") == 2 && p.getFloat("SoundValue") == 0.75f &&
                           !p.hasKey("onlyOld") && p.getInt("onlyNew") == 9;
        const bool isOld = p.getInt("gun_Selected") == 1 && p.getFloat("SoundValue") == 0.25f &&
                           p.getInt("onlyOld") == 7 && !p.hasKey("onlyNew");
        EXPECT_TRUE(isOld || isNew) << "a mix of old and new values";
        EXPECT_EQ(isNew, expectNew);

        // Temporary files left over by the crash are cleared away and do not stop the next save.
        const auto files = filesIn(dir);
        // Holds after the Open above, which clears temporary files away; the folder is listed
        // before the next save makes new ones.
        EXPECT_TRUE(std::none_of(files.begin(), files.end(),
                                 [](const std::string& n) { return n.find(".tmp") != std::string::npos; }));
        p.setInt("after", 1);
        EXPECT_TRUE(p.save());
        EXPECT_EQ(Reopen().getInt("after"), 1);
    }
};

TEST_P(PreferencesCrash, ProcessCrashLeavesTheOldOrTheNewFileComplete) {
    auto ops = std::make_shared<ScriptedOps>();
    SaveNewValues(ops, [&] {
        // Forgets the steps of opening the file, since the crash position is compared with the
        // length of this list.
        ops->steps.clear();
        ops->crashBeforeStep = GetParam().step;
    });
    if (GetParam().step < 0) {
        // Checked for the case without a crash. It pins the order on which the positions in the
        // table depend; the last three steps belong to the copy.
        EXPECT_EQ(ops->steps, (std::vector<std::string>{"createParent", "writeTemp", "flush", "rename",
                                                        "syncDir", "writeTemp", "flush", "rename"}));
    }
    ExpectComplete(GetParam().processCrashLeavesNew);
}

TEST_P(PreferencesCrash, PowerLossLeavesTheOldOrTheNewFileComplete) {
    auto disk = std::make_shared<PowerLossDisk>();
    // Has to come before the save, so that the model holds the old file as durable.
    disk->Adopt(file);
    SaveNewValues(disk, [&] { disk->crashBeforeStep = GetParam().step; });
    // Runs after the crashed store is gone, and for the finished save too, which then also goes
    // through a power loss.
    disk->RestoreSurvivors(dir);
    ExpectComplete(GetParam().powerLossLeavesNew);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesCrash, testing::ValuesIn(kCrashes),
                         [](const auto& info) { return std::string(info.param.before); });

// The parameter is the name of the step that fails.
class PreferencesFailedWrite : public PreferencesFile, public testing::WithParamInterface<const char*> {};

TEST_P(PreferencesFailedWrite, StaysDirtyAndIsWrittenOnALaterSave) {
    {
        Preferences old = Make();
        old.Open(file);
        old.setInt("gun_Selected", 1);
        ASSERT_TRUE(old.save());
    }
    // Taken before the failing save, for comparison with what is on disk afterwards.
    const std::string oldBytes = readBytes(file);
    auto ops = std::make_shared<ScriptedOps>();
    ops->stopAt = GetParam();
    Preferences p = Make(ops);
    p.Open(file);
    p.setInt("gun_Selected", 2);

    EXPECT_FALSE(p.save());
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(Logged({"could not save", file.string(), "test disk full"}));
    // With syncDir the rename has already happened, so the file holds the new values even though
    // the save reports a failure. The four earlier steps have to leave the old bytes in place.
    if (std::string(GetParam()) != "syncDir") {
        EXPECT_EQ(readBytes(file), oldBytes);
        // The copy and the lock file come from the first save. A leftover temporary file would
        // make the list longer.
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.lock"}))
            << "no temporary file left behind";
    }
    EXPECT_FALSE(p.save()) << "still failing";
    EXPECT_TRUE(p.Dirty());

    // The same store tries again: staying dirty is what makes this save write, although no value
    // was set since the failure.
    ops->stopAt.clear();
    EXPECT_TRUE(p.save());
    EXPECT_FALSE(p.Dirty());
    EXPECT_EQ(Reopen().getInt("gun_Selected"), 2);
}

// The five steps that write the file itself. The steps of the copy cannot be singled out this way,
// because the file's step of the same name comes first and fails.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesFailedWrite,
                         testing::Values("createParent", "writeTemp", "flush", "rename", "syncDir"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PreferencesFile, RealWriteFailureStaysDirty) {
    // A plain file as the parent makes creating the folder fail for any user, while removed
    // permissions would not stop root.
    writeBytes(dir / "blocker", "a file where the folder should be");
    file = dir / "blocker" / "prefs.json";
    Preferences p = Make();
    p.Open(file);
    p.setInt("gun_Selected", 2);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(Logged({"could not save", file.string()}))
        << (logLines.empty() ? "no log line" : logLines.front());
}

// --- files no game wrote
// -------------------------------------------------------------------------------------

std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A valid file of exactly `size` bytes, padded with spaces.
std::string validFileOfSize(std::size_t size) {
    std::string bytes = R"({"version":1,"values":{"keep":{"int":5}}})";
    // The padding goes in before the last brace, where JSON allows white space. `size` must not be
    // smaller than the text itself, because the subtraction is unsigned and would wrap.
    bytes.insert(bytes.size() - 1, size - bytes.size(), ' ');
    return bytes;
}

TEST_F(PreferencesFile, CapsNestingAndSizeWithoutEverRecursing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* damage; // empty: reads clean
        bool keepsGoodEntry;
    };
    // The good entry comes ahead of the deep part in each text, so it has been read by the time
    // the limit is met. At 70,000 levels a parser with one stack frame per level could run out of
    // stack, which would end the whole test program.
    const Case cases[] = {
        // The top object is one level, so 63 lists under it make 64.
        {"64 deep", R"({"version":1,"values":{"keep":{"int":5}},"note":)" + nested(63) + "}", "", true},
        {"65 deep", R"({"version":1,"values":{"keep":{"int":5}},"note":)" + nested(64) + "}", "nested deeper",
         true},
        {"70,000 deep in an entry", R"({"version":1,"values":{"keep":{"int":5},"X":)" + nested(70000) + "}}",
         "nested deeper", true},
        {"70,000 deep and cut off",
         R"({"version":1,"values":{"keep":{"int":5},"X":)" + std::string(70000, '['), "nested deeper", true},
        {"exactly 1 MB", validFileOfSize(Preferences::kMaxFileBytes), "", true},
        {"1 MB and a byte", validFileOfSize(Preferences::kMaxFileBytes + 1), "larger than", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preferences::Contents read = Preferences::Parse(c.bytes);
        // The size limit belongs to opening a file. Parse, given the same bytes directly, finds
        // nothing wrong with them.
        if (*c.damage == '\0' || std::string(c.damage) == "larger than") {
            EXPECT_EQ(read.damage, "") << "the bytes alone are fine";
        } else {
            EXPECT_NE(read.damage.find(c.damage), std::string::npos) << read.damage;
        }

        // The cases share one test folder. A kept file from an earlier case would push the next
        // one to damaged-2.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(file, c.bytes);
        logLines.clear();
        Preferences p = Make();
        p.Open(file);
        EXPECT_EQ(p.getInt("keep", -1), c.keepsGoodEntry ? 5 : -1);
        if (*c.damage == '\0') {
            EXPECT_TRUE(logLines.empty()) << logLines.front();
        } else {
            EXPECT_TRUE(Logged({"could not read", c.damage, "prefs.json.damaged-1"}))
                << (logLines.empty() ? "no log line" : logLines.front());
            EXPECT_EQ(readBytes(dir / "prefs.json.damaged-1"), c.bytes);
        }
    }
}

// One unreadable byte in the file costs nothing that was saved before it.
TEST_F(PreferencesFile, DamagedFileIsRestoredFromTheLastGoodCopy) {
    struct Case {
        const char* name;
        // Makes the damaged content out of the good bytes that were saved.
        std::function<std::string(const std::string&)> damage;
    };
    // The edits lean on the saved text: "0.75" has to appear as the value of Sensitivity, and
    // searching for '{' from position 1 skips the outer brace, so the comma lands at the start of
    // the next object. The text of "not a file" is not written; that case is handled apart below.
    const Case cases[] = {
        {"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"an extra comma",
         [](const std::string& b) { return std::string(b).insert(b.find('{', 1) + 1, ","); }},
        {"a bare NaN", [](const std::string& b) { return std::string(b).replace(b.find("0.75"), 4, "NaN"); }},
        {"a bad entry",
         [](const std::string& b) { return std::string(b).replace(b.find("0.75"), 4, "\"x\""); }},
        {"not a file", [](const std::string&) { return std::string("a folder"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            Preferences p = Make();
            p.Open(file);
            p.setInt("Stage2UnlockFlag", 1);
            p.setInt("Gun3UnlockFlag", 1);
            p.setFloat("Sensitivity", 0.75f);
            p.setInt("TermsShown", 1);
            ASSERT_TRUE(p.save());
        }
        const std::string good = readBytes(file);
        // A save leaves the copy identical to the file, which is why the values below come back
        // complete.
        EXPECT_EQ(readBytes(dir / "prefs.json.bak"), good);
        if (std::string(c.name) == "not a file") {
            // A folder in the file's place cannot be read as a file, but it has to be moved aside
            // and recovered from in the same way.
            fs::remove(file);
            fs::create_directory(file);
        } else {
            writeBytes(file, c.damage(good));
        }

        logLines.clear();
        {
            Preferences p = Make();
            p.Open(file);
            EXPECT_TRUE(Logged({"could not read", "prefs.json.damaged-1", "restored the last good copy"}))
                << (logLines.empty() ? "no log line" : logLines.front());
            EXPECT_EQ(p.getInt("Stage2UnlockFlag"), 1);
            EXPECT_EQ(p.getInt("Gun3UnlockFlag"), 1);
            EXPECT_EQ(p.getFloat("Sensitivity"), 0.75f);
            EXPECT_EQ(p.getInt("TermsShown"), 1);
            // Restored values count as unsaved because the damaged file has been moved away;
            // without the mark the next save would write nothing.
            EXPECT_TRUE(p.Dirty()) << "the restored values are written back";
            EXPECT_TRUE(p.save());
        }
        logLines.clear();
        EXPECT_EQ(Reopen().getInt("Stage2UnlockFlag"), 1);
        EXPECT_TRUE(logLines.empty()) << logLines.front();
    }
}

TEST_F(PreferencesFile, EntriesThatReadWellWinOverTheOlderCopyAndBothDamagedStartFromDefaults) {
    // The copy is the older of the two: it has 1 for "a" where the file has 2.
    writeBytes(dir / "prefs.json.bak",
               R"({"version":1,"values":{"a":{"int":1},"b":{"int":1},"onlyInCopy":{"int":1}}})");
    // Cut off inside "b", so "a" is the one entry that reads well. The result is the copy with
    // that entry laid over it, which also brings back "onlyInCopy".
    writeBytes(file, R"({"version":1,"values":{"a":{"int":2},"b":{"int":)");
    {
        Preferences p = Make();
        p.Open(file);
        EXPECT_EQ(p.getInt("a"), 2) << "newer than the copy";
        EXPECT_EQ(p.getInt("b"), 1) << "cut off: the copy's";
        EXPECT_EQ(p.getInt("onlyInCopy"), 1);
        EXPECT_TRUE(Logged({"restored the last good copy", "with the 1 entries that read well"}))
            << logLines.front();
    }

    // Now the copy is cut off as well. Its "a" is complete, but no entry is taken from a damaged
    // copy, hence no "a" below.
    writeBytes(dir / "prefs.json.bak", R"({"version":1,"values":{"a":{"int":1})");
    writeBytes(file, R"({"version":1,"values":{"c":{"int":3},"d":{"int":)");
    logLines.clear();
    Preferences p = Make();
    p.Open(file);
    EXPECT_EQ(p.getInt("c"), 3);
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("d"));
    // The file from the first half still occupies damaged-1, so this one becomes damaged-2.
    EXPECT_TRUE(Logged({"prefs.json.damaged-2", "last good copy", "is damaged too", "loaded the 1 entries"}))
        << logLines.front();
}

// Another user of the folder plants things where a save used to put its temporary file.
TEST_F(PreferencesFile, PlantedLinksFifosAndFoldersAreNeverWrittenThrough) {
    const fs::path victim = dir / "victim";
    // Each entry puts something in the way at a given path. The folder is not empty, so a plain
    // remove could not clear it.
    const std::pair<const char*, std::function<void(const fs::path&)>> plants[] = {
        {"a link to another file", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
    };
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(victim, "not yours");
        // Fixed, guessable names next to the file and its copy. The plants stay where they are
        // while the store saves.
        plant(dir / "prefs.json.tmp");
        plant(dir / "prefs.json.bak.tmp");
        {
            Preferences p = Make();
            p.Open(file);
            p.setInt("gun_Selected", 2);
            EXPECT_TRUE(p.save()) << "a FIFO would freeze this call";
        }
        EXPECT_EQ(readBytes(victim), "not yours");
        EXPECT_EQ(Reopen().getInt("gun_Selected"), 2);
        // symlink_status does not follow links, so a link that leads to a regular file would fail
        // this check.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "prefs.json.bak")));
    }

    // A link planted as the lock file is refused, and the save says why rather than writing through it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The target does not exist, so creating the lock file through the link would make it appear,
    // and the check below would see it.
    fs::create_symlink(dir / "created-through-a-link", dir / "prefs.json.lock");
    logLines.clear();
    Preferences p = Make();
    p.Open(file);
    p.setInt("gun_Selected", 2);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(Logged({"could not save", "prefs.json.lock"})) << logLines.front();
    EXPECT_FALSE(fs::exists(dir / "created-through-a-link"));
    fs::remove(dir / "prefs.json.lock");
    // The same store succeeds once the link is gone, so a refused lock is tried again at the next
    // save.
    EXPECT_TRUE(p.save());
}

TEST(PreferencesTempFile, EachIsNewRegularAndUniquelyNamed) {
    const fs::path dir = fs::path(testing::TempDir()) / "hg-prefs" / "temp-names";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Two objects in one process, as two stores would have: names must differ between them as well
    // as between two calls on the same one.
    PosixPrefsFileOps a, b;
    const fs::path first = a.WriteTemp(dir / "prefs.json", "one");
    const fs::path second = b.WriteTemp(dir / "prefs.json", "two");
    const fs::path third = a.WriteTemp(dir / "prefs.json", "three");
    EXPECT_NE(first, second);
    EXPECT_NE(first, third);
    EXPECT_EQ(readBytes(first), "one");
    EXPECT_EQ(readBytes(second), "two");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(third)));
    fs::remove_all(dir);
}

TEST_F(PreferencesFile, ASecondGameOnTheFileReadsItAndNeverSaves) {
    // Stays alive through the first half and with that keeps its hold on the file.
    Preferences first = Make();
    first.Open(file);
    first.setInt("Stage2UnlockFlag", 1);
    ASSERT_TRUE(first.save());

    std::vector<std::string> secondLog;
    // Has its own log so that its complaint is not mixed with lines from other stores. Both stores
    // live in one process, so the lock has to conflict even there, which a lock owned by the
    // process, such as an fcntl record lock, would not.
    Preferences second([&](const std::string& line) { secondLog.push_back(line); });
    second.Open(file);
    EXPECT_TRUE(second.InUseElsewhere());
    ASSERT_FALSE(secondLog.empty());
    EXPECT_NE(secondLog.front().find("in use by another running game"), std::string::npos)
        << secondLog.front();
    EXPECT_EQ(second.getInt("Stage2UnlockFlag"), 1) << "it still reads the values";
    second.setInt("Stage2UnlockFlag", 0);
    // Refused, so the value 0 stays in this store and the file keeps the 1.
    EXPECT_FALSE(second.save());
    EXPECT_EQ(Reopen().getInt("Stage2UnlockFlag"), 1);

    // The first one goes on saving, and once it has quit the file is free again.
    first.setInt("Stage3UnlockFlag", 1);
    EXPECT_TRUE(first.save());
    // Assigning a new store over the old one ends the old one and releases its hold, as quitting
    // the game would.
    first = Make();
    Preferences third = Reopen();
    EXPECT_FALSE(third.InUseElsewhere());
    EXPECT_EQ(third.getInt("Stage3UnlockFlag"), 1);
    third.setInt("gun_Selected", 1);
    EXPECT_TRUE(third.save());
}

TEST_F(PreferencesFile, FailingSavesTellThePlayerOncePerRunOfFailures) {
    auto ops = std::make_shared<ScriptedOps>();
    Preferences p = Make(ops);
    std::vector<std::string> told;
    // Set before opening, so that trouble from the first save onwards is collected.
    p.onSaveTrouble = [&](const std::string& why) { told.push_back(why); };
    p.Open(file);
    ops->stopAt = "writeTemp";
    // Five failures in a row produce a single message, even though the store has a new value each
    // time.
    for (int frame = 0; frame < 5; ++frame) {
        p.setInt("frame", frame);
        EXPECT_FALSE(p.save());
    }
    // The player gets the plain wording of the error code, in lower case; the detail "test disk
    // full" is left out.
    EXPECT_EQ(told, std::vector<std::string>{"no space left on device"});
    ops->stopAt.clear();
    EXPECT_TRUE(p.save());
    // 4 is the last value from the loop: the failed saves lost nothing that was set in between.
    EXPECT_EQ(Reopen().getInt("frame"), 4);

    ops->stopAt = "rename";
    p.setInt("frame", 5);
    EXPECT_FALSE(p.save());
    // The save that worked ended the first run of failures, so this one is announced afresh.
    EXPECT_EQ(told.size(), 2u) << "told again after a save that worked";

    // A folder appears where the file goes.
    Preferences blocked = Make();
    blocked.onSaveTrouble = [&](const std::string& why) { told.push_back(why); };
    blocked.Open(dir / "other.json");
    // Made after Open, which found no file there, so it is the save that first runs into the
    // folder.
    fs::create_directories(dir / "other.json" / "inside");
    blocked.setInt("frame", 1);
    EXPECT_FALSE(blocked.save());
    // The third message comes from a different store, which keeps its own count of failures.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told.back(), "is a directory");
}

// --- where the file lives
// ------------------------------------------------------------------------------------

TEST(PreferencesPath, CommandLineThenEnvironmentThenXdgThenHome) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        // Not given and given but empty are different values here, and both fall through to the
        // environment.
        std::optional<std::string> cli;
        Env env;
        fs::path expected;
    };
    // Has every variable set, so the cases that use it show which source wins rather than which
    // one exists.
    const Env all = {{"HG_PREFS", "/env/p.json"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
    // An explicit path is used as it stands; the two data folders get the game's folder and file
    // name added, so /xdg becomes /xdg/hunting-ground/prefs.json. A relative XDG folder is passed
    // over in favour of HOME.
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
        // Stands in for the process environment, so the result does not depend on the machine
        // running the test. An absent variable is nullopt, which is not the same as one set to an
        // empty string.
        const auto lookup = [&](const char* n) -> std::optional<std::string> {
            const auto it = c.env.find(n);
            return it != c.env.end() ? std::optional(it->second) : std::nullopt;
        };
        EXPECT_EQ(Preferences::DefaultPath(c.cli, "hunting-ground", lookup), c.expected);
    }
}

TEST(PreferencesPath, ReadsTheProcessEnvironment) {
    const char* was = std::getenv("HG_PREFS");
    // Copied into a string at once, because the setenv below may invalidate the pointer from
    // getenv.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("HG_PREFS", "/from/env/prefs.json", 1);
    // EXPECT rather than ASSERT: a failure must not skip the lines that put the variable back.
    EXPECT_EQ(Preferences::DefaultPath(std::nullopt, "hunting-ground"), fs::path("/from/env/prefs.json"));
    EXPECT_EQ(Preferences::DefaultPath("/cli.json", "hunting-ground"), fs::path("/cli.json"));
    // The environment is shared by the whole process, so later tests would otherwise see this
    // path. A variable that was not set has to be removed, not set to an empty string.
    if (saved) {
        setenv("HG_PREFS", saved->c_str(), 1);
    } else {
        unsetenv("HG_PREFS");
    }
}

} // namespace
