#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace hg::engine {
class World;
}

namespace hg::app {

// Watches the running level from outside after every frame: which stage and landscape, how many waves are
// cleared, how many predators died, and whether the win or the fail screen has come up. It only reads the
// scene; the outcome is latched, so a scene change after the result does not lose it.
class LevelWatch {
public:
    enum class Result { Unfinished, Won, Failed };

    // stage 1..3 (0 unknown) and the level scene's name, as the run started them.
    LevelWatch(int stage, std::string landscape) : stage_(stage), landscape_(std::move(landscape)) {}

    void Observe(engine::World& w);

    Result result() const { return result_; }
    bool Finished() const { return result_ != Result::Unfinished; }
    int WavesCleared() const { return wavesCleared_; }
    int kills() const { return static_cast<int>(deadPredators_.size()) + soldiersDown_; }
    // The reason on the fail screen, once failed.
    const std::string& FailNote() const { return failNote_; }

    // The one line a run ends with: stage, landscape, waves cleared, kills, result, game time and frame.
    std::string Summary(engine::World& w) const;

    static const char* name(Result r);
    // Tags of the wild animals.
    static bool IsPredatorTag(const std::string& tag);

private:
    void ObserveClassic();
    void ObserveOutpost(engine::World& w);

    int stage_;
    std::string landscape_;
    Result result_ = Result::Unfinished;
    int wavesCleared_ = 0;
    std::set<std::uint64_t> deadPredators_;
    int soldiersDown_ = 0;
    std::string failNote_;
};

} // namespace hg::app
