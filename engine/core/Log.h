#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The game's debug log: plain lines stamped with the frame and the game time, to standard error and to an
// in-memory sink that tests and scenario checks read.
class Log {
public:
    void write(std::string_view text);
    void setStamp(long frame, double gameTime) {
        frame_ = frame;
        time_ = gameTime;
    }
    void setEcho(bool toStderr) { echo_ = toStderr; }

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

    // Extra listeners, e.g. a scenario runner matching expectations as lines arrive.
    std::vector<std::function<void(const std::string&)>> listeners;

private:
    std::vector<std::string> lines_;
    long frame_ = 0;
    double time_ = 0;
    bool echo_ = true;
};

// Static facade the game logs through: Debug::Log("Game Over").
struct Debug {
    static void Log(std::string_view text);
    template <class... A> static void Logf(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
};

} // namespace hg::engine
