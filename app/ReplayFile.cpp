/*
 * Turns a recorded run into line-based text and back. Serialize writes a header, the run's
 * settings, prefs, events, an end line and the summary; Parse takes words off the front of each
 * line and treats free text as whatever remains. The two must change together: they share the
 * kTypes names, the order of fields within a line and the pair escape() and unescape(). Parse
 * gives up at the first bad line, with a message and no partial result. load() and save() add only
 * the file access.
 */
#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace hg::app {

namespace {

using Type = engine::InputEvent::Type;

struct TypeName {
    Type type;
    std::string_view name;
};
// Used in both directions, by nameOf() when writing and by Parse when reading, so renaming an
// entry makes existing recordings unreadable.
constexpr TypeName kTypes[] = {
    {Type::KeyDown, "keydown"},       {Type::KeyUp, "keyup"},           {Type::PointerMove, "move"},
    {Type::PointerDown, "down"},      {Type::PointerUp, "up"},          {Type::TouchBegan, "touchbegan"},
    {Type::TouchMoved, "touchmoved"}, {Type::TouchEnded, "touchended"},
};

std::string_view nameOf(Type t) {
    for (const auto& n : kTypes) {
        if (n.type == t) {
            return n.name;
        }
    }
    // Parse knows no event of this name, so a line written with it is refused on reading.
    return "?";
}

// Splits off the first blank-separated word of `rest`.
std::string word(std::string_view& rest) {
    // Only the blanks in front are dropped; the one after the word stays in `rest`. At the end of
    // the line the result is an empty string, which callers use to test that nothing more follows.
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const size_t end = rest.find(' ');
    std::string w(rest.substr(0, end));
    // For the last word find() gives npos, and remove_prefix() must not be asked for more than the
    // view holds.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return w;
}

bool toLong(const std::string& s, long& out) {
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol reports overflow only through errno and never clears it, so an old value would look
    // like a failure. The end pointer must reach the end of the word: "12x" is refused.
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}

bool toInt(const std::string& s, int& out) {
    long v = 0;
    // long may be wider than int, so the range is tested before narrowing. On failure `out` keeps
    // its value.
    if (!toLong(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Any float the game had, infinities and NaN included: a recording gives back what it was given.
bool toFloat(const std::string& s, float& out) {
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    // There is no errno check on purpose of range: a number too large for a float, such as 1e99,
    // reads as infinity and is accepted.
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Texts (keys, names, the summary) are written with backslash escapes, so that no byte of theirs can end
// the line, be taken for the line's own blanks or be lost to a carriage-return line end: "\\", "\n",
// "\r", "\t", "\xHH" for the other control bytes, and "\&" (nothing) in front of a leading blank or as
// the whole of an empty text.
std::string escape(std::string_view text) {
    std::string out;
    // Readers skip blanks before a text, so " a" is written as "\& a" to keep its first blank.
    if (text.empty() || text.front() == ' ') {
        out += "\\&";
    }
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would compare below 0x20
        // and be escaped as control bytes. As it is, UTF-8 text passes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // -1
    return -1;
}

// The text as written before escape(). A backslash that starts no escape stands for itself, as in the
// recordings written before texts were escaped.
std::string unescape(std::string_view text) {
    // Works left to right and never looks again at what it has produced, so an escaped backslash
    // followed by "n" stays a backslash and an "n".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has nothing after it to form an escape, and text[i + 1]
        // would be out of range.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        if (next == '\\' || next == 'n' || next == 'r' || next == 't') {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
            // Skips the letter after the backslash; the loop's own step passes the backslash.
            ++i;
        } else if (next == '&') {
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            // "\x1b" gives 1 * 16 + 11 = 27. Both digits must be present and valid, otherwise the
            // backslash is kept as it is and the "x" follows as ordinary text.
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            out += c;
        }
    }
    return out;
}

// The rest of the line, from its first non-blank, as a text.
std::string restText(std::string_view rest) {
    // Blanks go before unescaping, not after, so a leading blank protected by "\&" survives.
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    return unescape(rest);
}

} // namespace

std::string ReplayFile::Serialize() const {
    std::string out = "hunting-ground replay 1\n";
    // "-" is the empty scene; a scene of that name is written escaped.
    const std::string sceneText = scene.empty() ? "-" : scene == "-" ? "\\x2d" : escape(scene);
    out += fmt::format("seed {}\nbuild {}\nscene {}\nstage {}\nplatform {}\ndevelopment {}\n", seed,
                       escape(build), sceneText, stage, escape(platform), development ? 1 : 0);
    for (const Pref& p : prefs) {
        // The key may contain blanks, so it has to come last on the line. "{}" prints a float in
        // the shortest form that reads back as the same value.
        out += p.isInt ? fmt::format("pref int {} {}\n", p.intValue, escape(p.key))
                       : fmt::format("pref float {} {}\n", p.floatValue, escape(p.key));
    }
    for (const Event& e : events) {
        const auto& ev = e.event;
        switch (ev.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            // As with prefs, the free text closes the line.
            out += fmt::format("event {} {} {}\n", e.frame, nameOf(ev.type), escape(ev.key));
            break;
        case Type::PointerMove:
            out += fmt::format("event {} move {} {}\n", e.frame, ev.position.x, ev.position.y);
            break;
        case Type::PointerDown:
        case Type::PointerUp:
            out += fmt::format("event {} {} {} {} {}\n", e.frame, nameOf(ev.type), ev.position.x,
                               ev.position.y, ev.button);
            break;
        // The touch events end up here: finger first, then position, the order in which Parse
        // takes them.
        default:
            out += fmt::format("event {} {} {} {} {}\n", e.frame, nameOf(ev.type), ev.fingerId, ev.position.x,
                               ev.position.y);
            break;
        }
    }
    // The summary is the one line Parse accepts after "end", so these two must stay last and in
    // this order.
    out += fmt::format("end {} {}\nsummary {}\n", endFrame, exitCode, escape(summary));
    return out;
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string_view origin,
                                            std::string& error) {
    ReplayFile r;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    bool sawHeader = false;
    bool sawEnd = false;
    long lastFrame = 0;
    // Sets the caller's error with origin and line, as in "run.txt:12: ...", and returns nullopt,
    // so a check can report and leave Parse in one statement.
    auto bad = [&](const std::string& why) {
        error = fmt::format("{}:{}: {}", origin, lineNo, why);
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline removes only the "\n" of a "\r\n" line end. A carriage return belonging to a
        // text was written as an escape and is not touched.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // Empty lines are skipped anywhere, even before the header, but are counted so that
        // messages name the right line.
        if (raw.empty()) {
            continue;
        }
        std::string_view rest = raw;
        const std::string head = word(rest);
        if (!sawHeader) {
            // The whole line is compared, not just its first word, so a different format number or
            // a trailing blank is refused too.
            if (raw != "hunting-ground replay 1") {
                return bad("not a recording of this game (the first line must be 'hunting-ground replay 1')");
            }
            sawHeader = true;
            continue;
        }
        if (sawEnd && head != "summary") {
            return bad("nothing but the summary may follow 'end'");
        }
        if (head == "seed") {
            const std::string v = word(rest);
            char* end = nullptr;
            // strtoull, like strtol, shows overflow only in errno.
            errno = 0;
            r.seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull reads "-1" as the largest number: a sign is no part of a seed.
            if (v.empty() || v.front() == '-' || v.front() == '+' || errno != 0 ||
                end != v.c_str() + v.size() || !word(rest).empty()) {
                return bad("'seed' needs a whole number, 0 or more");
            }
        } else if (head == "build" || head == "scene" || head == "platform") {
            // A bare "-" is the empty scene; an escaped one is a scene of that name.
            const bool dash = rest.find_first_not_of(' ') != std::string_view::npos &&
                              rest.substr(rest.find_first_not_of(' ')) == "-";
            std::string v = restText(rest);
            if (v.empty()) {
                return bad(fmt::format("'{}' needs a name", head));
            }
            if (head == "build") {
                r.build = v;
            } else if (head == "scene") {
                r.scene = dash ? "" : v;
            } else {
                r.platform = v;
            }
        } else if (head == "stage" || head == "development") {
            long v = 0;
            // One range serves both words: stage accepts 0 to 3, and for development any value but
            // 0 means true. The second word() call refuses anything after the number.
            if (!toLong(word(rest), v) || v < 0 || v > 3 || !word(rest).empty()) {
                return bad(fmt::format("'{}' needs a small whole number", head));
            }
            if (head == "stage") {
                r.stage = static_cast<int>(v);
            } else {
                r.development = v != 0;
            }
        } else if (head == "pref") {
            Pref p;
            const std::string type = word(rest);
            const std::string value = word(rest);
            if (rest.empty()) {
                return bad("'pref' needs a type, a value and a key");
            }
            p.key = restText(rest);
            p.isInt = type == "int";
            // The type word picks the reader; a type that is neither int nor float leaves `read`
            // false and shares the error below.
            const bool read =
                p.isInt ? toInt(value, p.intValue) : type == "float" && toFloat(value, p.floatValue);
            if (!read) {
                return bad("'pref' is written: pref int|float VALUE KEY (an int that fits, or a float)");
            }
            r.prefs.push_back(std::move(p));
        } else if (head == "event") {
            Event e;
            // Frames may repeat but not go back, so several events can share one frame. lastFrame
            // starts at 0, which also rules out negative frames.
            if (!toLong(word(rest), e.frame) || e.frame < lastFrame) {
                return bad("an event needs its frame, in order");
            }
            lastFrame = e.frame;
            const std::string type = word(rest);
            const TypeName* t = nullptr;
            for (const auto& n : kTypes) {
                if (n.name == type) {
                    t = &n;
                }
            }
            if (!t) {
                return bad(fmt::format("unknown event '{}'", type));
            }
            e.event.type = t->type;
            if (t->type == Type::KeyDown || t->type == Type::KeyUp) {
                if (rest.empty()) {
                    return bad("a key event needs the key");
                }
                // The key is the rest of the line: nothing more can follow it.
                e.event.key = restText(rest);
                // Emptied by hand because restText() works on a copy of the view; the check for
                // leftover words below would otherwise trip over the key.
                rest = {};
            } else if (t->type == Type::PointerMove || t->type == Type::PointerDown ||
                       t->type == Type::PointerUp) {
                // Each word() call consumes input, and || runs left to right, so X is taken before
                // Y; reordering the tests would swap the fields.
                if (!toFloat(word(rest), e.event.position.x) || !toFloat(word(rest), e.event.position.y)) {
                    return bad("a pointer event needs X and Y");
                }
                // A move has no button; one written there is left in `rest` and refused below.
                if (t->type != Type::PointerMove) {
                    if (!toInt(word(rest), e.event.button)) {
                        return bad("a press or release needs its button");
                    }
                }
            } else {
                if (!toInt(word(rest), e.event.fingerId) || !toFloat(word(rest), e.event.position.x) ||
                    !toFloat(word(rest), e.event.position.y)) {
                    return bad("a touch event needs FINGER X Y");
                }
            }
            if (!word(rest).empty()) {
                return bad("too much on an event line");
            }
            r.events.push_back(std::move(e));
        } else if (head == "end") {
            // With the last event at frame 40, an end frame of 40 is accepted and 39 is not.
            if (!toLong(word(rest), r.endFrame) || r.endFrame < lastFrame || !toInt(word(rest), r.exitCode) ||
                !word(rest).empty()) {
                return bad("'end' needs the last frame (not before the last event) and the exit code");
            }
            sawEnd = true;
        } else if (head == "summary") {
            // Optional: a recording that stops after "end" still loads.
            r.summary = restText(rest);
        } else {
            return bad(fmt::format("unknown line '{}'", head));
        }
    }
    // Reached when the text has no lines or only empty ones, so there is no line number to report.
    if (!sawHeader) {
        error = fmt::format("{}: empty recording", origin);
        return std::nullopt;
    }
    // "end" is written after all events, so its absence means that events may be missing as well.
    if (!sawEnd) {
        error = fmt::format("{}: the recording has no 'end' line (cut short?)", origin);
        return std::nullopt;
    }
    return r;
}

std::optional<ReplayFile> ReplayFile::load(const std::string& path, std::string& error) {
    // Binary mode hands Parse the bytes as they are stored, the same on each platform; Parse deals
    // with carriage returns itself.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = fmt::format("{}: cannot read the recording", path);
        return std::nullopt;
    }
    std::ostringstream all;
    all << f.rdbuf();
    return Parse(all.str(), path, error);
}

bool ReplayFile::save(const std::string& path, std::string& error) const {
    // Opening with trunc empties an existing file at once, so its former content is lost even if
    // the writing then fails.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = fmt::format("{}: cannot write the recording", path);
        return false;
    }
    f << Serialize();
    // Pushes buffered output out now, so that a failure such as a full disk shows in the stream's
    // state below; left to the destructor, it would go unreported.
    f.flush();
    if (!f) {
        error = fmt::format("{}: writing the recording failed", path);
        return false;
    }
    return true;
}

} // namespace hg::app
