#pragma once

namespace hg::engine {

class AudioSystem;

// Where the mixed sound goes. The null backend plays nothing; a sound-card backend opens its device in
// start() and calls AudioSystem::mix from its own thread until stop().
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(AudioSystem& system) = 0;
    // May be called more than once; after it returns, mix is no longer called.
    virtual void stop() = 0;
    // True when the device moves the voices on by pulling them through mix; otherwise the system moves them
    // on by each frame's real time.
    virtual bool PullsVoices() const = 0;
    // True when the system should keep the record of every start (AudioSystem::played).
    virtual bool RecordsStarts() const { return false; }
};

} // namespace hg::engine
