#include "engine/core/Log.h"

#include "engine/core/World.h"

#include <cstdio>

namespace hg::engine {

void Log::Write(std::string_view text) {
    // The stamp goes to stderr only; the in-memory lines hold the text as the game wrote it.
    if (lines_.size() == kKeptLines) {
        lines_.pop_front();
    }
    lines_.emplace_back(text);
    ++written_;
    if (echo_) {
        fmt::print(stderr, "[{} {:.3f}] {}\n", frame_, time_, text);
    }
    for (auto& l : listeners) {
        l(lines_.back());
    }
}

bool Log::contains(std::string_view text) const {
    return Count(text) > 0;
}

int Log::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void Debug::Log(std::string_view text) {
    if (auto* w = World::CurrentOrNull()) {
        w->log().Write(text);
    } else {
        fmt::print(stderr, "{}\n", text);
    }
}

} // namespace hg::engine
