#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The game's debug log: plain lines stamped with the frame and the game time, to standard error and to an
// in-memory sink that tests and scenario checks read. The sink keeps the newest kKeptLines lines, so that a
// long session does not grow it without end; standard error has them all.
class Log {
public:
    static constexpr std::size_t kKeptLines = 1000;

    void Write(std::string_view text);
    void SetStamp(long frame, double gameTime) {
        frame_ = frame;
        time_ = gameTime;
    }
    void SetEcho(bool toStderr) { echo_ = toStderr; }

    // The kept lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    // How many lines were ever written; the first kept line is number written() - lines().size().
    std::size_t Written() const { return written_; }
    bool contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

    // Extra listeners, e.g. a scenario runner matching expectations as lines arrive.
    std::vector<std::function<void(const std::string&)>> listeners;

private:
    std::deque<std::string> lines_;
    std::size_t written_ = 0;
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
