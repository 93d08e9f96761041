#pragma once

#include "engine/audio/AudioBackend.h"

namespace hg::engine {

// No sound card: the voices advance with the frames' real time, and every start is recorded for tests.
class NullAudioBackend final : public AudioBackend {
public:
    void start(AudioSystem&) override {}
    void stop() override {}
    bool PullsVoices() const override { return false; }
    bool RecordsStarts() const override { return true; }
};

} // namespace hg::engine
