/*
 * Poses a soldier by formula instead of stored keyframes: a clip's sampler takes a time and writes
 * rotations in degrees and offsets for the parts it names, keeping nothing between calls. The
 * helpers hold what clips share: carry and aim place arms and rifle, raise blends the two, and
 * stride moves legs, hips and torso. Parts are found by name, so the strings must match the model
 * being posed. A clip is built on the first call of its function and the same one is returned
 * afterwards.
 */
#include "content/outpost/SoldierClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hg::content {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Serves as both the clip's length and the time of its closing event. The lowering in
// soldierFireClip also ends here (0.7 + 0.2 s), so these values have to change together.
constexpr float kFireLength = 0.9f;

// Eases from 0 to 1 with a flat start and finish. The clamp lets callers pass times from outside
// the ramp: -3 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 2 gives 1.
float smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

// The rifle at the ready: across the body, muzzle low, both hands on it.
void carry(engine::Pose& pose, float sway) {
    // A negative x angle swings a hanging arm forward. Both arms get the same sway, in degrees.
    pose.rotate("ArmR", {-30.0f + sway, -10.0f, 0});
    pose.rotate("ArmL", {-55.0f + sway, 35.0f, 0});
    // For the rifle, which points along +Z, a positive x angle tips the muzzle down.
    pose.rotate("Rifle", {30.0f, -25.0f, 0});
    pose.move("Rifle", {-0.06f, -0.16f, -0.02f});
}

// The rifle at the shoulder, level; `kick` (0..1) throws the muzzle up and the butt back.
void aim(engine::Pose& pose, float kick) {
    pose.rotate("ArmR", {-72.0f + 6.0f * kick, -12.0f, 0});
    pose.rotate("ArmL", {-82.0f + 6.0f * kick, 38.0f, 0});
    // Negative x lifts the muzzle, 8 degrees at full kick, while both arms come 6 degrees down
    // from their raise.
    pose.rotate("Rifle", {-8.0f * kick, 0, 0});
    pose.move("Rifle", {0, 0, -0.05f * kick});
}

// Between the two: 0 at the ready, 1 aimed.
void raise(engine::Pose& pose, float u, float kick) {
    engine::Pose low;
    engine::Pose high;
    carry(low, 0.0f);
    aim(high, kick);
    // The weights add up to 1, so the result stays between the two poses. The assignment replaces
    // whatever the pose held, so anything else has to be posed after this call.
    pose = engine::Pose::Blend({{&low, 1.0f - u}, {&high, u}});
}

// One full cycle of both legs per unit of phase, so a looping caller must cover a whole number of
// phases over its length or the legs jump at the seam.
void stride(engine::Pose& pose, float phase, float swingDegrees) {
    const float s = std::sin(kTau * phase);
    // The legs mirror each other: with a 30 degree swing, phase 0.25 puts the left leg 30 degrees
    // back and the right 30 degrees forward.
    pose.rotate("LegL", {swingDegrees * s, 0, 0});
    pose.rotate("LegR", {-swingDegrees * s, 0, 0});
    // Lowest with both feet down, twice a stride.
    pose.move("Hips", {0, -0.035f * std::abs(std::cos(kTau * phase)), 0});
    pose.rotate("Body", {4.0f, 4.0f * s, 0});
}

engine::AnimationClipRef make(const char* name, float length, engine::WrapMode mode,
                              engine::AnimationClip::Sampler sampler) {
    return engine::AnimationClip::Make(name, length, mode, std::move(sampler));
}

} // namespace

engine::AnimationClipRef soldierIdleClip() {
    static const auto clip =
        make("SoldierIdle", 4.0f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
            // One turn over the clip's 4 s. The head looks to each side once and the torso sways
            // twice; whole multiples of u make the last frame meet the first.
            const float u = kTau * t / 4.0f;
            pose.rotate("Head", {3.0f, 30.0f * std::sin(u), 0});
            pose.rotate("Body", {1.5f * std::sin(2.0f * u), 0, 0});
            carry(pose, 2.0f * std::sin(2.0f * u));
        });
    return clip;
}

engine::AnimationClipRef soldierWalkClip() {
    static const auto clip =
        make("SoldierWalk", 1.0f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
            // The clip lasts one second, so its time is already the phase.
            stride(pose, t, 30.0f);
            carry(pose, 4.0f * std::sin(kTau * t));
        });
    return clip;
}

engine::AnimationClipRef soldierPatrolIdleClip() {
    static const auto clip =
        make("SoldierPatrolIdle", 4.0f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
            const float u = kTau * t / 4.0f;
            pose.rotate("Head", {3.0f, 30.0f * std::sin(u), 0});
            pose.rotate("Body", {1.5f * std::sin(2.0f * u), 0, 0});
            // The arms splay 4 degrees outward, away from the torso; the signs differ because they
            // hang on opposite sides.
            pose.rotate("ArmL", {0, 0, -4.0f});
            pose.rotate("ArmR", {0, 0, 4.0f});
        });
    return clip;
}

engine::AnimationClipRef soldierPatrolWalkClip() {
    static const auto clip =
        make("SoldierPatrolWalk", 1.0f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
            stride(pose, t, 30.0f);
            // Each arm swings with the opposite leg.
            const float s = 25.0f * std::sin(kTau * t);
            pose.rotate("ArmL", {-s, 0, -4.0f});
            pose.rotate("ArmR", {s, 0, 4.0f});
        });
    return clip;
}

engine::AnimationClipRef soldierCombatClip() {
    static const auto clip =
        make("SoldierCombat", 2.0f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
            // Feet apart, leaning into the rifle.
            pose.rotate("LegL", {-12.0f, 0, -6.0f});
            pose.rotate("LegR", {10.0f, 0, 6.0f});
            pose.move("Hips", {0, -0.05f, 0});
            pose.rotate("Body", {10.0f + 1.0f * std::sin(kTau * t / 2.0f), 0, 0});
            pose.rotate("Head", {-4.0f, 0, 0});
            aim(pose, 0.0f);
        });
    return clip;
}

engine::AnimationClipRef soldierCombatWalkClip() {
    static const auto clip =
        make("SoldierCombatWalk", 0.9f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
            // Dividing by the clip's length turns time into phase; changing one 0.9 without the
            // other breaks the loop.
            stride(pose, t / 0.9f, 24.0f);
            pose.rotate("Body", {10.0f, 0, 0});
            aim(pose, 0.0f);
        });
    return clip;
}

engine::AnimationClipRef soldierHitClip() {
    static const auto clip =
        make("SoldierHit", 0.45f, engine::WrapMode::Once, [](float t, engine::Pose& pose) {
            // Thrown back at once, then recovering.
            const float u = std::min(t / 0.08f, 1.0f) * (1.0f - smooth((t - 0.08f) / 0.37f));
            pose.rotate("Body", {-25.0f * u, 0, 6.0f * u});
            pose.rotate("Head", {-20.0f * u, 0, 0});
            pose.move("Hips", {0, -0.04f * u, -0.08f * u});
            pose.rotate("LegL", {-10.0f * u, 0, 0});
        });
    return clip;
}

engine::AnimationClipRef soldierHoldClip() {
    // Only the arms and the rifle are posed, so the legs and torso stay with the layer below.
    static const auto clip =
        make("SoldierHold", 3.0f, engine::WrapMode::Loop,
             [](float t, engine::Pose& pose) { carry(pose, 2.0f * std::sin(kTau * t / 3.0f)); });
    return clip;
}

engine::AnimationClipRef soldierFireClip() {
    static const auto clip = [] {
        auto made = make("SoldierFire", kFireLength, engine::WrapMode::Once, [](float t, engine::Pose& pose) {
            // Up to the shoulder during the wind-up, the shot at 0.4 s, down again from 0.7 s.
            const float up = smooth(t / 0.3f) * (1.0f - smooth((t - 0.7f) / 0.2f));
            // The kick is full at 0.4 s, half at 0.475 s and gone by 0.55 s. That falls within the
            // 0.3 to 0.7 s when the rifle is fully raised, so the recoil plays entirely from the
            // shoulder.
            const float kick = t >= 0.4f ? std::max(0.0f, 1.0f - (t - 0.4f) / 0.15f) : 0.0f;
            raise(pose, up, kick);
        });
        // Added while the clip is being built, so the shared clip carries the event once however
        // many soldiers use it.
        made->AddEvent({kFireLength, "EnableMoving", {}});
        return made;
    }();
    return clip;
}

engine::AnimationClipRef soldierFallClip() {
    static const auto clip =
        make("SoldierFall", 1.0f, engine::WrapMode::ClampForever, [](float t, engine::Pose& pose) {
            const float u = std::min(1.0f, t / 0.7f);
            // Falling faster as it goes; lifted by half the torso's depth so it lies on the ground.
            pose.rotate("Fallen", {-90.0f * u * u, 0, 0});
            pose.move("Fallen", {0, 0.13f * u * u, 0});
        });
    return clip;
}

} // namespace hg::content
