/*
 * Synthesises the game's sounds and short tunes from sines, a sawtooth and noise. Each make
 * function ends in `synth`, directly or through glide, growl or melody, with a name, a length and
 * a wave that turns a time in seconds into a sample. `synth` returns the clip at once and leaves
 * the samples to a callback, so a wave can run after its maker has returned and must own what it
 * uses. Some waves carry a phase or noise state from sample to sample, so they have to be run in
 * order from t = 0.
 */
#include "content/assets/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace hg::content {

namespace {

// Samples per second, on one channel: half a second is 11025 samples. glide and growl divide by it
// to advance their phase, so they count on exactly one call per sample.
constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Noise of its own, so making sounds never moves the run's random sequence.
class Noise {
public:
    float Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits fit a float exactly, so the result runs from -1 to just below 1.
        return static_cast<float>(static_cast<double>(state_ >> 40) / static_cast<double>(1ull << 24)) *
                   2.0f -
               1.0f;
    }

private:
    // A fixed start, so a sound's noise comes out the same on every run.
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

// One clip per name for the whole run: clips are read-only and shared.
engine::ClipRef synth(const std::string& name, float seconds, const std::function<float(float t)>& wave) {
    static std::map<std::string, engine::ClipRef> made;
    if (auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    // Rounds down; a negative length gives an empty clip instead of wrapping to a huge size.
    const int n = std::max(0, static_cast<int>(seconds * kRate));
    // Worked out when first heard: a run without a sound card never pays for it.
    auto clip = std::make_shared<engine::AudioClip>(name, static_cast<std::size_t>(n), 1, kRate, [n, wave] {
        std::vector<float> samples(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Loud mixes are cut off here: the rifle shot's 0.9 of noise and 0.4 of sine can
            // together pass 1 in its first milliseconds.
            samples[static_cast<std::size_t>(i)] =
                std::clamp(wave(static_cast<float>(i) / kRate), -1.0f, 1.0f);
        }
        return samples;
    });
    made.emplace(name, clip);
    return clip;
}

// Falls to about 37% after 1 / rate seconds, so a rate of 14 takes 0.07 s. A negative `t` would
// give more than 1, so the late parts of a sound test their start time first.
float decay(float t, float rate) {
    return std::exp(-t * rate);
}

// Rises over `attack` seconds, holds, and falls over the last `release` seconds of `length`.
float envelope(float t, float length, float attack, float release) {
    // A zero attack or release skips its ramp and with it a division by zero. If the two ramps
    // overlap, their product never reaches 1.
    const float up = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    const float down = release > 0 ? std::clamp((length - t) / release, 0.0f, 1.0f) : 1.0f;
    return up * down;
}

// A tone gliding from `from` to `to` Hz over `length`, with vibrato; the phase is integrated so the glide is
// smooth.
engine::ClipRef glide(const std::string& name, float length, float from, float to, float vibratoHz,
                      float vibratoDepth, float volume) {
    return synth(name, length, [=, phase = 0.0f](float t) mutable {
        const float u = t / length;
        // Halfway through the wolf's howl the glide stands at 470 Hz, and a vibrato depth of 0.02
        // sways that by up to 9.4 Hz.
        const float hz = (from + (to - from) * u) * (1.0f + vibratoDepth * std::sin(kTau * vibratoHz * t));
        // One sample's share of the turning. Taking sin(kTau * hz * t) instead would sweep the
        // pitch about twice as far as asked, because `hz` itself changes with `t`.
        phase += kTau * hz / kRate;
        return volume * envelope(t, length, 0.05f, 0.2f) * std::sin(phase);
    });
}

// A growl: a low buzz with noise, for the big cats and the bear.
engine::ClipRef growl(const std::string& name, float length, float hz, float roughness) {
    Noise noise;
    return synth(name, length, [=, phase = 0.0f](float t) mutable {
        // Sways the pitch 15% each way, six times a second: the bear's 70 Hz moves between 59.5
        // and 80.5 Hz.
        const float wobble = 1.0f + 0.15f * std::sin(kTau * 6.0f * t);
        phase += kTau * hz * wobble / kRate;
        // The phase in turns less its nearest whole number, doubled: a sawtooth between -1 and 1.
        // At 0.75 turns it gives -0.5.
        const float saw = 2.0f * (phase / kTau - std::floor(phase / kTau + 0.5f));
        return 0.6f * envelope(t, length, 0.15f, 0.5f) *
               ((1.0f - roughness) * saw + roughness * noise.Next());
    });
}

} // namespace

engine::ClipRef makeRifleShot() {
    Noise noise;
    return synth("rifleShot", 0.5f, [=](float t) mutable {
        return (0.9f * noise.Next() + 0.4f * std::sin(kTau * 70.0f * t)) * decay(t, 14.0f);
    });
}

engine::ClipRef makeBulletHum() {
    return synth("bulletHum", 1.5f, [](float t) {
        // Nothing fades here. In 1.5 s the tone makes 270 whole turns and the tremolo 46.5, so the
        // clip starts and ends at a zero crossing and can repeat without a jump. The loudness
        // moves between 0.16 and 0.4.
        return 0.4f * std::sin(kTau * 180.0f * t) * (0.7f + 0.3f * std::sin(kTau * 31.0f * t));
    });
}

engine::ClipRef makeBulletImpact() {
    Noise noise;
    return synth("bulletImpact", 0.25f, [=](float t) mutable {
        return (0.5f * noise.Next() + 0.5f * std::sin(kTau * 110.0f * t)) * decay(t, 25.0f);
    });
}

engine::ClipRef makeGroundHit() {
    Noise noise;
    return synth("groundHit", 0.3f, [=](float t) mutable {
        // The pitch is the rate at which the phase changes, so the falling term counts twice: 90 -
        // 240t Hz, from 90 down to 18 at 0.3 s.
        const float thump = std::sin(kTau * (90.0f - 120.0f * t) * t) * decay(t, 18.0f);
        const float grit = noise.Next() * decay(t, 30.0f) * (0.5f + 0.5f * noise.Next());
        return 0.6f * thump + 0.4f * grit;
    });
}

engine::ClipRef makeScopeOpen() {
    Noise noise;
    return synth("scopeOpen", 0.18f, [=](float t) mutable {
        const float click = std::sin(kTau * 2400.0f * t) * decay(t, 120.0f);
        // The slide starts at 0.04 s and its envelope is 0.14 s long, so it fades out just as the
        // clip ends at 0.18 s.
        const float slide =
            t > 0.04f ? 0.25f * noise.Next() * envelope(t - 0.04f, 0.14f, 0.02f, 0.08f) : 0.0f;
        // By 0.15 s the 3100 Hz sine has made 465 whole turns, so the catch starts from zero;
        // another start time or pitch may begin mid-wave with a jump.
        const float catchClick =
            t > 0.15f ? 0.6f * std::sin(kTau * 3100.0f * t) * decay(t - 0.15f, 150.0f) : 0.0f;
        return 0.5f * click + slide + catchClick;
    });
}

engine::ClipRef makeScopeClose() {
    return synth("scopeClose", 0.08f,
                 [](float t) { return 0.4f * std::sin(kTau * 1700.0f * t) * decay(t, 90.0f); });
}

engine::ClipRef makeSliderTick() {
    Noise noise;
    return synth("sliderTick", 0.03f, [=](float t) mutable {
        return (0.35f * std::sin(kTau * 4200.0f * t) + 0.15f * noise.Next()) * decay(t, 200.0f);
    });
}

engine::ClipRef makeSoldierShot() {
    Noise noise;
    return synth("soldierShot", 0.35f, [=](float t) mutable {
        // Two layers of noise: a body, and over it a crack that drops to 37% within about 11 ms.
        return (0.8f * noise.Next() + 0.3f * std::sin(kTau * 140.0f * t)) * decay(t, 22.0f) +
               0.3f * noise.Next() * decay(t, 90.0f);
    });
}

engine::ClipRef makeWolfHowl() {
    return glide("wolfHowl", 1.6f, 380.0f, 560.0f, 5.0f, 0.02f, 0.5f);
}

engine::ClipRef makeBearRoar() {
    return growl("bearRoar", 1.5f, 70.0f, 0.45f);
}

engine::ClipRef makeLionRoar() {
    return growl("lionRoar", 1.5f, 95.0f, 0.35f);
}

// Shorter than the growl's 0.15 s attack and 0.5 s release together, so the envelope peaks at 0.5,
// at 0.15 s, and the snarl stays at or below 0.3.
engine::ClipRef makeSnarl() {
    return growl("snarl", 0.4f, 140.0f, 0.6f);
}

engine::ClipRef makeDeathCry() {
    return glide("deathCry", 0.7f, 420.0f, 160.0f, 9.0f, 0.04f, 0.5f);
}

engine::ClipRef makeBodyFall() {
    Noise noise;
    return synth("bodyFall", 0.5f, [=](float t) mutable {
        // Two knocks, the body and then the head, over a rustle.
        const float first = std::sin(kTau * 60.0f * t) * decay(t, 14.0f);
        // As with the scope's catch, 75 Hz makes 9 whole turns by 0.12 s, so the second knock
        // starts from zero.
        const float second = t > 0.12f ? 0.6f * std::sin(kTau * 75.0f * t) * decay(t - 0.12f, 18.0f) : 0.0f;
        return 0.7f * (first + second) + 0.15f * noise.Next() * decay(t, 8.0f);
    });
}

engine::ClipRef makeGoatBleat() {
    // The fast, deep vibrato makes the bleat: 22 swings a second of about 40 Hz each way, against
    // a fall of only 50 Hz over the whole clip.
    return glide("goatBleat", 0.6f, 520.0f, 470.0f, 22.0f, 0.08f, 0.4f);
}

engine::ClipRef makeSheepBleat() {
    return glide("sheepBleat", 0.7f, 430.0f, 390.0f, 18.0f, 0.07f, 0.4f);
}

engine::ClipRef makeStagBell() {
    return glide("stagBell", 1.2f, 160.0f, 240.0f, 4.0f, 0.03f, 0.5f);
}

engine::ClipRef makeCowMoo() {
    return glide("cowMoo", 1.3f, 140.0f, 110.0f, 3.0f, 0.02f, 0.5f);
}

engine::ClipRef makeZebraBark() {
    // In so short a clip the fixed ramps of `glide` leave full volume only from 0.05 to 0.2 s.
    return glide("zebraBark", 0.4f, 700.0f, 500.0f, 12.0f, 0.06f, 0.4f);
}

engine::ClipRef makeButtonClick() {
    return synth("buttonClick", 0.04f,
                 [](float t) { return 0.6f * std::sin(kTau * 1800.0f * t) * decay(t, 90); });
}

engine::ClipRef makeRewardChime() {
    return synth("rewardChime", 0.8f, [](float t) {
        // The pitch changes at 0.25 and 0.5 s, where fmod below restarts the decay, so each note
        // is struck afresh. Each pitch has made whole turns by then and starts from zero.
        const float hz = t < 0.25f ? 660.0f : (t < 0.5f ? 880.0f : 1320.0f);
        return 0.4f * std::sin(kTau * hz * t) * decay(std::fmod(t, 0.25f), 6.0f);
    });
}

engine::ClipRef makeMetalClang() {
    return synth("metalClang", 0.9f, [](float t) {
        // The upper partials are not whole multiples of the lowest, which sounds like struck metal
        // and not like a sung note. The weights add up to 2, so the factor 0.3 keeps the peak
        // within 0.6.
        const float partials = std::sin(kTau * 523.0f * t) + 0.6f * std::sin(kTau * 1307.0f * t) +
                               0.4f * std::sin(kTau * 2213.0f * t);
        return 0.3f * partials * decay(t, 5.0f);
    });
}

engine::ClipRef makeCageThud() {
    Noise noise;
    return synth("cageThud", 0.6f, [=](float t) mutable {
        return (0.7f * std::sin(kTau * 55.0f * t) + 0.3f * noise.Next()) * decay(t, 9.0f);
    });
}

engine::ClipRef makeFemaleCry() {
    return glide("femaleCry", 0.8f, 700.0f, 450.0f, 7.0f, 0.03f, 0.4f);
}

engine::ClipRef makeMaleCry() {
    return glide("maleCry", 0.8f, 260.0f, 150.0f, 6.0f, 0.03f, 0.5f);
}

engine::ClipRef makeAlertBeep(int voice) {
    // Voices 0 to 3 get 600, 750, 900 and 1050 Hz, then the pitches repeat: voice 5 sounds like
    // voice 1 but is a clip of its own, as the name holds the full number.
    const float hz = 600.0f + 150.0f * static_cast<float>(voice % 4);
    return synth("alertBeep" + std::to_string(voice), 0.3f, [hz](float t) {
        // Two beeps of 0.1 s, each followed by 0.05 s of silence. The four pitches make whole
        // turns in 0.1 s, so the cut falls on a zero crossing.
        return 0.4f * std::sin(kTau * hz * t) * (std::fmod(t, 0.15f) < 0.1f ? 1.0f : 0.0f);
    });
}

namespace {

// Plucked notes one after another, `step` seconds apart, each ringing `ring` seconds.
engine::ClipRef melody(const std::string& name, std::vector<float> notes, float step, float ring) {
    // Needs at least one note: with none, the unsigned size() - 1 would wrap to a huge length.
    // Four notes 0.16 s apart, ringing 0.9 s, last 1.38 s.
    const float length = step * static_cast<float>(notes.size() - 1) + ring;
    return synth(name, length, [=](float t) {
        float out = 0.0f;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // Time since this note was struck. The tunes below ring longer than their step, so
            // neighbouring notes overlap and are summed.
            const float u = t - step * static_cast<float>(i);
            if (u >= 0.0f && u < ring) {
                out += (std::sin(kTau * notes[i] * u) + 0.3f * std::sin(kTau * 2.0f * notes[i] * u)) *
                       decay(u, 4.0f) * envelope(u, ring, 0.01f, 0.1f);
            }
        }
        return 0.3f * out;
    });
}

} // namespace

engine::ClipRef makeWaveCleared() {
    return melody("waveCleared", {523.0f, 784.0f}, 0.14f, 0.5f);
}

engine::ClipRef makeLevelWon() {
    return melody("levelWon", {523.0f, 659.0f, 784.0f, 1047.0f}, 0.16f, 0.9f);
}

engine::ClipRef makeLevelFailed() {
    return melody("levelFailed", {392.0f, 311.0f, 262.0f, 196.0f}, 0.28f, 0.9f);
}

engine::ClipRef makeThemeMusic(int variant) {
    // Four bars of a plucked arpeggio over a drone; the variants move the tune to another key.
    static constexpr float kSteps[] = {0, 3, 7, 10, 12, 10, 7, 3};
    const float root = variant % 2 == 0 ? 110.0f : 98.0f;
    return synth("theme" + std::to_string(variant), 4.0f, [root](float t) {
        // Sixteen steps in 4 s, so the pattern of eight plays twice.
        const int step = static_cast<int>(t / 0.25f);
        // kSteps counts semitones from an octave above the root: with a root of 110 Hz, 0 gives
        // 220 Hz and 12 gives 440.
        const float note = root * 2.0f * std::pow(2.0f, kSteps[step % 8] / 12.0f);
        const float pluck = std::sin(kTau * note * t) * decay(std::fmod(t, 0.25f), 8.0f);
        // Both roots make whole turns in 4 s, 440 or 392 of them, so the drone joins up with
        // itself if the clip repeats.
        const float drone = std::sin(kTau * root * t) * 0.3f;
        return 0.35f * (pluck + drone);
    });
}

} // namespace hg::content
