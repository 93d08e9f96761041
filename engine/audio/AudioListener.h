#pragma once

#include "engine/core/Component.h"

namespace hg::engine {

// The ears of the scene, usually on the camera: sources are heard only while an enabled listener is on an
// active object. The master volume and the global pause belong to the world's audio.
class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Master volume of every source, 0..1.
    static float volume();
    static void SetVolume(float v);
    // While paused, no source advances or sounds.
    static bool pause();
    static void SetPause(bool p);
};

} // namespace hg::engine
