#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hg::app {

namespace {

using Type = engine::InputEvent::Type;

struct TypeName {
    Type type;
    std::string_view name;
};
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
    return "?";
}

// Splits off the first blank-separated word of `rest`.
std::string word(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const size_t end = rest.find(' ');
    std::string w(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return w;
}

bool toLong(const std::string& s, long& out) {
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

} // namespace

std::string ReplayFile::serialize() const {
    std::string out = "hunting-ground replay 1\n";
    out += fmt::format("seed {}\nbuild {}\nscene {}\nstage {}\nplatform {}\ndevelopment {}\n", seed, build,
                       scene.empty() ? "-" : scene, stage, platform, development ? 1 : 0);
    for (const Pref& p : prefs) {
        out += p.isInt ? fmt::format("pref int {} {}\n", p.intValue, p.key)
                       : fmt::format("pref float {} {}\n", p.floatValue, p.key);
    }
    for (const Event& e : events) {
        const auto& ev = e.event;
        switch (ev.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            out += fmt::format("event {} {} {}\n", e.frame, nameOf(ev.type), ev.key);
            break;
        case Type::PointerMove:
            out += fmt::format("event {} move {} {}\n", e.frame, ev.position.x, ev.position.y);
            break;
        case Type::PointerDown:
        case Type::PointerUp:
            out += fmt::format("event {} {} {} {} {}\n", e.frame, nameOf(ev.type), ev.position.x,
                               ev.position.y, ev.button);
            break;
        default:
            out += fmt::format("event {} {} {} {} {}\n", e.frame, nameOf(ev.type), ev.fingerId, ev.position.x,
                               ev.position.y);
            break;
        }
    }
    out += fmt::format("end {} {}\nsummary {}\n", endFrame, exitCode, summary);
    return out;
}

std::optional<ReplayFile> ReplayFile::parse(std::string_view text, std::string_view origin,
                                            std::string& error) {
    ReplayFile r;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    bool sawHeader = false;
    bool sawEnd = false;
    long lastFrame = 0;
    auto bad = [&](const std::string& why) {
        error = fmt::format("{}:{}: {}", origin, lineNo, why);
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        if (raw.empty()) {
            continue;
        }
        std::string_view rest = raw;
        const std::string head = word(rest);
        if (!sawHeader) {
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
            r.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || end != v.c_str() + v.size()) {
                return bad("'seed' needs a whole number");
            }
        } else if (head == "build" || head == "scene" || head == "platform") {
            std::string v = word(rest);
            if (v.empty()) {
                return bad(fmt::format("'{}' needs a name", head));
            }
            if (head == "build") {
                r.build = v;
            } else if (head == "scene") {
                r.scene = v == "-" ? "" : v;
            } else {
                r.platform = v;
            }
        } else if (head == "stage" || head == "development") {
            long v = 0;
            if (!toLong(word(rest), v) || v < 0 || v > 3) {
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
            while (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
            p.key = std::string(rest);
            long iv = 0;
            if (p.key.empty()) {
                return bad("'pref' needs a type, a value and a key");
            }
            if (type == "int" && toLong(value, iv)) {
                p.intValue = static_cast<int>(iv);
            } else if (type == "float" && toFloat(value, p.floatValue)) {
                p.isInt = false;
            } else {
                return bad("'pref' is written: pref int|float VALUE KEY");
            }
            r.prefs.push_back(std::move(p));
        } else if (head == "event") {
            Event e;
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
                while (!rest.empty() && rest.front() == ' ') {
                    rest.remove_prefix(1);
                }
                e.event.key = std::string(rest);
                if (e.event.key.empty()) {
                    return bad("a key event needs the key");
                }
            } else if (t->type == Type::PointerMove || t->type == Type::PointerDown ||
                       t->type == Type::PointerUp) {
                long b = 0;
                if (!toFloat(word(rest), e.event.position.x) || !toFloat(word(rest), e.event.position.y)) {
                    return bad("a pointer event needs X and Y");
                }
                if (t->type != Type::PointerMove) {
                    if (!toLong(word(rest), b)) {
                        return bad("a press or release needs its button");
                    }
                    e.event.button = static_cast<int>(b);
                }
            } else {
                long id = 0;
                if (!toLong(word(rest), id) || !toFloat(word(rest), e.event.position.x) ||
                    !toFloat(word(rest), e.event.position.y)) {
                    return bad("a touch event needs FINGER X Y");
                }
                e.event.fingerId = static_cast<int>(id);
            }
            if (!word(rest).empty()) {
                return bad("too much on an event line");
            }
            r.events.push_back(std::move(e));
        } else if (head == "end") {
            long code = 0;
            if (!toLong(word(rest), r.endFrame) || r.endFrame < lastFrame || !toLong(word(rest), code)) {
                return bad("'end' needs the last frame (not before the last event) and the exit code");
            }
            r.exitCode = static_cast<int>(code);
            sawEnd = true;
        } else if (head == "summary") {
            while (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
            r.summary = std::string(rest);
        } else {
            return bad(fmt::format("unknown line '{}'", head));
        }
    }
    if (!sawHeader) {
        error = fmt::format("{}: empty recording", origin);
        return std::nullopt;
    }
    if (!sawEnd) {
        error = fmt::format("{}: the recording has no 'end' line (cut short?)", origin);
        return std::nullopt;
    }
    return r;
}

std::optional<ReplayFile> ReplayFile::load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = fmt::format("{}: cannot read the recording", path);
        return std::nullopt;
    }
    std::ostringstream all;
    all << f.rdbuf();
    return parse(all.str(), path, error);
}

bool ReplayFile::save(const std::string& path, std::string& error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = fmt::format("{}: cannot write the recording", path);
        return false;
    }
    f << serialize();
    f.flush();
    if (!f) {
        error = fmt::format("{}: writing the recording failed", path);
        return false;
    }
    return true;
}

} // namespace hg::app
