#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/Constants.h"
#include "game/core/SoundController.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hg::test {

// The objects of the smallest scene with the game's settings and sounds; rewritten by every build.
struct SoundObjects {
    game::Constants* constants = nullptr;
    game::SoundController* sound = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
};

// Builds that scene as scene "Sounds" (twice in the build, so that a second load can be tried). The music
// source plays its clip when the scene loads, as a level's does.
inline void addSoundScenes(engine::World& w, SoundObjects& out, int playlist = 3, int alerts = 3) {
    auto build = [&out, playlist, alerts](engine::World& world) {
        auto& cam = world.CreateGameObject("Camera");
        cam.AddComponent<engine::AudioListener>();
        out.constants = &world.CreateGameObject("Constants").AddComponent<game::Constants>();
        auto& obj = world.CreateGameObject("SoundController");
        auto& s = obj.AddComponent<game::SoundController>();
        auto& music = world.CreateGameObject("Music", &obj.transform()).AddComponent<engine::AudioSource>();
        music.clip = engine::AudioClip::Tone("theme", 220, 30);
        music.playOnAwake = true;
        music.group = engine::AudioGroup::Music;
        auto& fx = world.CreateGameObject("Effects", &obj.transform()).AddComponent<engine::AudioSource>();
        s.ref_AudioSourceBG = music;
        s.ref_audio = fx;
        s.ButtonSound = engine::AudioClip::Tone("click", 880, 0.05f);
        s.rewardSound = engine::AudioClip::Tone("reward", 660, 0.05f);
        s.metalHitSound = engine::AudioClip::Tone("metal", 1200, 0.05f);
        s.cageFallingSound = engine::AudioClip::Tone("cage", 90, 0.05f);
        s.femaleDeathSound = engine::AudioClip::Tone("female", 500, 0.05f);
        s.maleDeathSound = engine::AudioClip::Tone("male", 300, 0.05f);
        for (int i = 0; i < playlist; ++i) {
            s.music.push_back(engine::AudioClip::Tone("track" + std::to_string(i), 200.0f + i, 1));
        }
        for (int i = 0; i < alerts; ++i) {
            s.enemyAlertVoices.push_back(
                engine::AudioClip::Tone("alert" + std::to_string(i), 400.0f + i, 0.05f));
        }
        out = {out.constants, &s, &music, &fx};
    };
    w.scenes().SetBuildList({{"Sounds", build}, {"SoundsAgain", build}});
}

// Loads a scene and runs its first frame.
inline void load(engine::World& w, const char* scene) {
    w.scenes().LoadScene(scene);
    w.step(2);
}

// Names of the clips started since the record was last cleared, in order.
inline std::vector<std::string> played(engine::World& w) {
    std::vector<std::string> names;
    for (const auto& p : w.service<engine::AudioSystem>().Played()) {
        names.push_back(p.clip);
    }
    return names;
}

inline int playedCount(engine::World& w, const std::string& clip) {
    auto n = played(w);
    return static_cast<int>(std::count(n.begin(), n.end(), clip));
}

} // namespace hg::test
