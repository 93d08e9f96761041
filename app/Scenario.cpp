/*
 * Turns the text of a scenario into a list of checked steps, or into error messages that carry the
 * line number. Each line is cut into words, its first word is looked up in a table of verbs, the
 * word count is checked against that verb's form, and then the operands are converted and
 * range-checked. A bad line adds an error and no step, and reading goes on, so one pass reports
 * the problems of many lines. Good lines still add their steps beside the errors, so a caller must
 * look at Ok() before it runs them.
 */
#include "app/Scenario.h"

#include "engine/input/InputSystem.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace hg::app {

namespace {

using Kind = ScenarioStep::Kind;

// One row ties the word in the file to its Kind and to the form shown when the line has the wrong
// number of words.
struct Verb {
    std::string_view word;
    Kind kind;
    std::string_view usage;
};

// Parse looks rows up by word and Source() by kind, so both must stay unique. A new Kind needs a
// row here, and also a word count, an operand case and a tail in Parse where the defaults there do
// not fit.
constexpr Verb kVerbs[] = {
    {"wait", Kind::Wait, "wait SECONDS"},
    {"tap", Kind::Tap, "tap CONTROL_NAME"},
    {"tap-at", Kind::TapAt, "tap-at X Y"},
    {"key", Kind::Key, "key NAME"},
    {"aim", Kind::Aim, "aim OBJECT_NAME [within SECONDS]"},
    {"fire", Kind::Fire, "fire"},
    {"expect-text", Kind::ExpectText, "expect-text \"TEXT\" [within SECONDS]"},
    {"expect-scene", Kind::ExpectScene, "expect-scene NAME [within SECONDS]"},
    {"expect-pref", Kind::ExpectPref, "expect-pref KEY VALUE [within SECONDS]"},
    {"expect-log", Kind::ExpectLog, "expect-log \"TEXT\" [within SECONDS]"},
    {"expect-still", Kind::ExpectStill, "expect-still TEXT_OBJECT_NAME for SECONDS"},
    {"screenshot", Kind::Screenshot, "screenshot FILE.png"},
    {"background", Kind::Background, "background"},
    {"drag", Kind::Drag, "drag CONTROL_NAME DX DY SECONDS"},
    {"touch-down", Kind::TouchDown, "touch-down FINGER CONTROL_NAME, or touch-down FINGER X Y"},
    {"touch-move", Kind::TouchMove, "touch-move FINGER DX DY SECONDS"},
    {"touch-up", Kind::TouchUp, "touch-up FINGER"},
    {"mark-view", Kind::MarkView, "mark-view"},
    {"expect-turn", Kind::ExpectTurn, "expect-turn MIN_DEGREES MAX_DEGREES"},
    {"expect-fov", Kind::ExpectFov, "expect-fov DEGREES [within SECONDS]"},
    {"expect-frozen", Kind::ExpectFrozen, "expect-frozen for SECONDS"},
    {"expect-hidden", Kind::ExpectHidden, "expect-hidden OBJECT_NAME for SECONDS"},
};

// The most fingers a scenario may put down at once.
constexpr int kFingers = 10;

// Words split on blanks; "double quotes" keep blanks, \" and \\ inside them stand for themselves.
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A '#' opens a comment only where a word would begin: in "a #b" the rest is dropped,
        // while "a#b" stays one word.
        if (line[i] == '#') {
            break;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The backslash is dropped and the next character is kept whatever it is, so \n
                // inside quotes gives the letter n, not a line break.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            // Quotes have no meaning inside a bare word: ab"c d" gives the two words ab"c and d".
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        // A closing quote ends the word even without a blank after it, and "" gives an empty word,
        // so the operands can be empty strings.
        out.push_back(std::move(word));
    }
    return true;
}

// The whole word has to be a finite number: "5s" stops short of the end and is refused, as are
// "inf", "nan" and "1e999", which overflows to infinity. Callers can therefore compare the result
// without thinking of NaN.
std::optional<double> number(const std::string& s) {
    if (s.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Asked before each cast to float, since converting a double beyond the float range is undefined
// behaviour.
bool fitsFloat(double v) {
    return std::fabs(v) <= std::numeric_limits<float>::max();
}

// Goes by the spelling, not the value: "3" and "-3" pass, "3.0" and "1e3" do not. For an empty
// string s[0] is the terminating zero, so the size check below returns false; a lone sign fails
// there too.
bool isInteger(const std::string& s) {
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i >= s.size()) {
        return false;
    }
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

// Finds the verb's word again from the kind, for messages; the operands are not included.
std::string ScenarioStep::Source() const {
    for (const Verb& v : kVerbs) {
        if (v.kind == kind) {
            return std::string(v.word);
        }
    }
    return "?";
}

Scenario Scenario::Parse(std::string_view text, std::string_view origin) {
    Scenario sc;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Blank and comment lines are counted as well, so numbers match the file. The '\r' of a
    // Windows line end is left in raw and skipped by tokenize as a blank.
    while (std::getline(in, raw)) {
        ++lineNo;
        // Only records the message; the caller has to continue to the next line itself, or the
        // faulty step would still be added.
        auto fail = [&](const std::string& why) {
            sc.errors.push_back(fmt::format("{}:{}: {}", origin, lineNo, why));
        };
        std::vector<std::string> w;
        std::string tokError;
        if (!tokenize(raw, w, tokError)) {
            fail(tokError);
            continue;
        }
        if (w.empty()) {
            continue;
        }
        // Key names may hold a blank ("left shift").
        if (w[0] == "key" && w.size() > 2) {
            // "key left shift" arrives as three words and leaves as "key" and "left shift", joined
            // by a single blank however many were typed, so that the word count below fits.
            for (size_t k = 2; k < w.size(); ++k) {
                w[1] += " " + w[k];
            }
            w.resize(2);
        }
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs) {
            if (v.word == w[0]) {
                verb = &v;
            }
        }
        if (!verb) {
            fail(fmt::format("unknown step '{}'", w[0]));
            continue;
        }
        ScenarioStep st;
        st.kind = verb->kind;
        st.line = lineNo;
        auto usage = [&] { fail(fmt::format("'{}' is written: {}", w[0], verb->usage)); };
        // The fixed words of the step, then an optional "within SECONDS" (or "for SECONDS").
        size_t fixed = 1;
        // The tail is the word that must stand before the optional or required seconds; null means
        // that the verb takes none.
        const char* tail = nullptr;
        bool tailRequired = false;
        if (st.kind == Kind::TapAt || st.kind == Kind::ExpectPref || st.kind == Kind::ExpectTurn) {
            fixed = 3;
        } else if (st.kind == Kind::TouchDown) {
            // "touch-down 1 100 200" has four words and gives a point, "touch-down 1 Fire" has
            // three and names a control. Any other count is measured against three and ends in the
            // usage message.
            fixed = w.size() == 4 ? 4 : 3;
        } else if (st.kind == Kind::Drag || st.kind == Kind::TouchMove) {
            fixed = 5;
        } else if (st.kind == Kind::Fire || st.kind == Kind::Background || st.kind == Kind::MarkView ||
                   st.kind == Kind::ExpectFrozen) {
            fixed = 1;
        } else {
            fixed = 2;
        }
        if (st.kind == Kind::ExpectStill || st.kind == Kind::ExpectFrozen || st.kind == Kind::ExpectHidden) {
            tail = "for";
            tailRequired = true;
        } else if (st.kind == Kind::Aim || st.kind == Kind::ExpectText || st.kind == Kind::ExpectLog ||
                   st.kind == Kind::ExpectScene || st.kind == Kind::ExpectPref ||
                   st.kind == Kind::ExpectFov) {
            tail = "within";
        }
        // Judged by the count alone: "expect-pref Lives 3 within 2" has 5 words, which is 3 fixed
        // and 2 for the tail. Whether the word really is "within" is checked further down.
        const bool hasTail = tail && w.size() == fixed + 2;
        // Past this check w holds at least the fixed words, which is why the cases below index it
        // without looking at its size.
        if (w.size() != fixed && !hasTail) {
            usage();
            continue;
        }
        if (tailRequired && !hasTail) {
            usage();
            continue;
        }
        if (st.kind == Kind::Aim) {
            st.seconds = 5.0; // time to swing the view round
        }
        // A given time replaces the default. The other steps with "within" keep 0 seconds when it
        // is left out, which means they are judged on their first look.
        if (hasTail) {
            const auto s = number(w[fixed + 1]);
            if (w[fixed] != tail || !s || *s < 0) {
                fail(fmt::format("expected '{} SECONDS' (a number of seconds, 0 or more) after '{}'", tail,
                                 w[0]));
                continue;
            }
            st.seconds = *s;
        }
        // A continue inside this switch goes to the next line of the file and skips the push_back
        // at the end; a break leads to it. Every case must leave by the right one.
        switch (st.kind) {
        case Kind::Wait: {
            const auto s = number(w[1]);
            if (!s || *s < 0) {
                fail(fmt::format("'wait' needs a number of seconds, 0 or more, not '{}'", w[1]));
                continue;
            }
            st.seconds = *s;
            break;
        }
        case Kind::TapAt: {
            const auto x = number(w[1]);
            const auto y = number(w[2]);
            if (!x || !y || !fitsFloat(*x) || !fitsFloat(*y)) {
                fail("'tap-at' needs two numbers: screen pixels from the bottom left");
                continue;
            }
            st.point = {static_cast<float>(*x), static_cast<float>(*y)};
            break;
        }
        case Kind::ExpectText:
        case Kind::ExpectLog:
            // An empty text is found in every string, so the expectation would hold without
            // proving anything.
            if (w[1].empty()) {
                fail(fmt::format("'{}' needs a text to look for", w[0]));
                continue;
            }
            st.text = w[1];
            break;
        case Kind::ExpectPref: {
            const auto v = number(w[2]);
            if (!v) {
                fail(fmt::format("'expect-pref' needs a number as the value, not '{}'", w[2]));
                continue;
            }
            // The spelling picks the type: "3" is checked against the int range and "3.0" against
            // the float range. So 2147483648 is refused, while 2147483648.0 is accepted as a
            // float. The runner uses the flag again when it compares.
            st.integer = isInteger(w[2]);
            // A preference holds an int or a float: a value neither can hold could never be seen.
            if (st.integer ? *v < INT_MIN || *v > INT_MAX : !fitsFloat(*v)) {
                fail(fmt::format("'expect-pref' value {} is out of range for {}", w[2],
                                 st.integer ? "an int" : "a float"));
                continue;
            }
            st.name = w[1];
            st.text = w[2];
            st.value = *v;
            break;
        }
        case Kind::Fire:
        case Kind::Background:
        case Kind::MarkView:
        case Kind::ExpectFrozen:
            break;
        case Kind::Drag:
        case Kind::TouchMove:
        case Kind::TouchDown:
        case Kind::TouchUp: {
            // The finger first (touch steps), or the control (drag); then the numbers.
            size_t next = 1;
            if (st.kind != Kind::Drag) {
                const auto f = number(w[1]);
                // isInteger refuses "1.5", which would otherwise be cut down to finger 1 by the
                // cast; the range leaves 0 to 9.
                if (!f || !isInteger(w[1]) || *f < 0 || *f >= kFingers) {
                    fail(fmt::format("'{}' needs a finger number 0..{}, not '{}'", w[0], kFingers - 1, w[1]));
                    continue;
                }
                st.finger = static_cast<int>(*f);
                next = 2;
            } else {
                st.name = w[1];
                next = 2;
            }
            // The name form ends here with the point left at zero; the runner tells the two forms
            // apart by whether the name is empty.
            if (st.kind == Kind::TouchDown && w.size() == 3) {
                st.name = w[2];
                break;
            }
            if (st.kind == Kind::TouchUp) {
                break;
            }
            // With next at 2 the numbers are words 2 and 3, and the seconds of a drag or
            // touch-move are word 4.
            const auto x = number(w[next]);
            const auto y = number(w[next + 1]);
            if (!x || !y || !fitsFloat(*x) || !fitsFloat(*y)) {
                fail(fmt::format("'{}' needs two numbers of screen pixels (x right, y up)", w[0]));
                continue;
            }
            st.point = {static_cast<float>(*x), static_cast<float>(*y)};
            if (st.kind == Kind::Drag || st.kind == Kind::TouchMove) {
                const auto s = number(w[next + 2]);
                if (!s || *s < 0) {
                    fail(fmt::format("'{}' needs a number of seconds, 0 or more, not '{}'", w[0],
                                     w[next + 2]));
                    continue;
                }
                st.seconds = *s;
            }
            break;
        }
        case Kind::ExpectTurn: {
            const auto lo = number(w[1]);
            const auto hi = number(w[2]);
            // Only the upper bound needs the float check: the lower one lies between 0 and it.
            // Equal bounds are allowed.
            if (!lo || !hi || *lo < 0 || *hi < *lo || !fitsFloat(*hi)) {
                fail("'expect-turn' needs the least and the most degrees, 0 <= MIN <= MAX");
                continue;
            }
            // The point doubles as a range here: x holds the least degrees and y the most.
            st.point = {static_cast<float>(*lo), static_cast<float>(*hi)};
            break;
        }
        case Kind::ExpectFov: {
            const auto v = number(w[1]);
            if (!v || *v <= 0 || !fitsFloat(*v)) {
                fail(fmt::format("'expect-fov' needs a field of view in degrees, not '{}'", w[1]));
                continue;
            }
            st.value = *v;
            break;
        }
        case Kind::Key:
            // Checked while parsing, so a misspelt key is reported with its line before the first
            // step has run.
            if (!engine::InputSystem::IsKnownKey(w[1])) {
                fail(fmt::format("'{}' is not a key name (letters, digits, f1..f15, space, escape, return, "
                                 "left shift, mouse 0...)",
                                 w[1]));
                continue;
            }
            st.name = w[1];
            break;
        // The verbs left over take one name. Whether such an object, control or scene exists is
        // only known once the step runs.
        default:
            st.name = w[1];
            break;
        }
        sc.steps.push_back(std::move(st));
    }
    return sc;
}

// Read in binary so that Parse gets the bytes as they are. A file that cannot be opened comes back
// as a scenario with one error, so the caller tests Ok() for both kinds of failure.
Scenario Scenario::load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Scenario sc;
        sc.errors.push_back(fmt::format("{}: cannot read the scenario file", path));
        return sc;
    }
    std::ostringstream all;
    all << f.rdbuf();
    Scenario sc = Parse(all.str(), path);
    // Parse accepts a text without steps; for a file it is an error, as a run that checks nothing
    // would pass. It is added only when there are no other errors, which would already explain the
    // lack of steps.
    if (sc.Ok() && sc.steps.empty()) {
        sc.errors.push_back(fmt::format("{}: the scenario has no steps", path));
    }
    return sc;
}

} // namespace hg::app
