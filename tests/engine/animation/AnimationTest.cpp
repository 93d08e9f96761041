/*
 * Tests the legacy Animation player on the small wolf hierarchy of AnimationScene: how wrap modes
 * shape clip time, how playing, cross-fading and queueing hand over between clips, and how poses
 * land on named parts. The clips move the head in ways that can be read back. A clock clip shows
 * the clip's time as the head's x, and hold clips on different axes show the blend weights. A test
 * adds its clips, starts one and runs frames, because poses are checked after the world has
 * stepped.
 */
#include "AnimationScene.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Animation;
using hg::engine::AnimationClip;
using hg::engine::MissingReferenceError;
using hg::engine::Pose;
using hg::engine::WrapMode;
using hg::test::AnimationScene;
using hg::test::clockClip;
using hg::test::holdClip;

// For a clock clip one unit of x is one second, so this allows an error of a millisecond, far less
// than a frame of about 16.7 ms.
constexpr float kTol = 1e-3f;

// ---------------------------------------------------------------- wrap modes

struct WrapCase {
    const char* name;
    WrapMode clipMode;
    // Counts only where the clip's own mode is Default.
    WrapMode playerDefault;
    float timeScale;
    bool playingAfter; // 1.25 s of real time into a one-second clip
    float clipTimeAfter;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimationWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(AnimationWrap, ClipTimeAndPlayingPastTheEnd) {
    const auto& p = GetParam();
    AnimationScene s;
    s.world.time().timeScale = p.timeScale;
    auto& anim = s.wolf.AddComponent<Animation>();
    anim.wrapMode = p.playerDefault;
    anim.AddClip(clockClip("walk", 1.0f, p.clipMode));
    ASSERT_TRUE(anim.Play("walk"));

    // 0.9 s is 54 frames and the later 0.35 s is 21, together 75 frames or 1.25 s. The first stop
    // is still inside the one-second clip.
    s.run(0.9);
    EXPECT_TRUE(anim.IsPlaying("walk"));
    // At half time scale the clip stands at 0.45 here, at full scale at 0.9.
    EXPECT_NEAR(s.HeadOffset().x, std::min(1.0f, 0.9f * p.timeScale), kTol);

    s.run(0.35);
    EXPECT_EQ(anim.IsPlaying("walk"), p.playingAfter);
    // Only one clip was added, so the question about any clip must get the same answer as the one
    // about this clip.
    EXPECT_EQ(anim.isPlaying(), p.playingAfter);
    EXPECT_NEAR(s.HeadOffset().x, p.clipTimeAfter, kTol);
}

// The last column follows from 1.25 s of play: a loop is 0.25 into its second round, and a
// ping-pong is on its way back at 2 - 1.25 = 0.75. Half time scale gives 0.625, still inside the
// clip, so even a Once clip is playing.
const WrapCase kWraps[] = {
    // Once ends showing its last pose.
    {"OnceEnds", WrapMode::Once, WrapMode::Default, 1.0f, false, 1.0f},
    {"LoopStartsOver", WrapMode::Loop, WrapMode::Default, 1.0f, true, 0.25f},
    {"PingPongComesBack", WrapMode::PingPong, WrapMode::Default, 1.0f, true, 0.75f},
    {"ClampForeverHoldsTheLastPose", WrapMode::ClampForever, WrapMode::Default, 1.0f, true, 1.0f},
    {"DefaultTakesThePlayersLoop", WrapMode::Default, WrapMode::Loop, 1.0f, true, 0.25f},
    {"DefaultOfBothIsOnce", WrapMode::Default, WrapMode::Default, 1.0f, false, 1.0f},
    {"ClipsOwnModeBeatsThePlayers", WrapMode::Loop, WrapMode::Once, 1.0f, true, 0.25f},
    {"HalfTimeScaleHalvesTheClipTime", WrapMode::Once, WrapMode::Default, 0.5f, true, 0.625f},
    {"FrozenTimeHoldsTheClip", WrapMode::Once, WrapMode::Default, 0.0f, true, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Animation, AnimationWrap, testing::ValuesIn(kWraps),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- play, cross-fade, queue

TEST(Animation, PlayStopsTheOthersAndLetsTheSameClipGoOn) {
    AnimationScene s;
    auto& anim = s.wolf.AddComponent<Animation>();
    anim.AddClip(clockClip("walk", 2.0f, WrapMode::Loop));
    anim.AddClip(clockClip("idle", 2.0f, WrapMode::Loop));
    anim.Play("idle");
    anim.Play("walk");
    // Checked without a step in between: Play stops the other clip at once.
    EXPECT_FALSE(anim.IsPlaying("idle"));
    s.run(0.5);
    anim.Play("walk"); // asked again every frame by the animals
    s.run(0.5);
    // A second Play that restarted the clip would leave it at 0.5.
    EXPECT_NEAR(anim["walk"].time, 1.0f, kTol);
    EXPECT_NEAR(s.HeadOffset().x, 1.0f, kTol);
}

TEST(Animation, CrossFadeMovesTheWeightsOverTheFadeAndStopsTheOldClip) {
    AnimationScene s;
    auto& anim = s.wolf.AddComponent<Animation>();
    // The two clips push along different axes, so the head's x equals the weight of one clip and
    // its y the weight of the other.
    anim.AddClip(holdClip("walk", {1, 0, 0}));
    anim.AddClip(holdClip("run", {0, 1, 0}));
    anim.Play("walk");
    s.run(0.2);

    // Asked for in every frame, as the soldiers do: the fade is not restarted.
    for (int i = 0; i < 15; ++i) {
        anim.CrossFade("run", 0.5f);
        s.world.step(1);
    }
    // 15 frames are 0.25 s, half of the fade. Had each call started the fade afresh, the new
    // clip's weight would still be close to zero.
    EXPECT_NEAR(anim["run"].weight, 0.5f, kTol);
    EXPECT_NEAR(anim["walk"].weight, 0.5f, kTol);
    EXPECT_TRUE(anim.IsPlaying("walk"));
    EXPECT_NEAR(s.HeadOffset().x, 0.5f, kTol);
    EXPECT_NEAR(s.HeadOffset().y, 0.5f, kTol);

    for (int i = 0; i < 15; ++i) {
        anim.CrossFade("run", 0.5f);
        s.world.step(1);
    }
    EXPECT_FALSE(anim.IsPlaying("walk"));
    EXPECT_NEAR(anim["run"].weight, 1.0f, kTol);
    EXPECT_NEAR(anim["run"].time, 0.5f, kTol); // started from its beginning at the fade
    EXPECT_NEAR(s.HeadOffset().x, 0.0f, kTol);
    EXPECT_NEAR(s.HeadOffset().y, 1.0f, kTol);
}

TEST(Animation, PlayQueuedWaitsForTheCurrentClipToEnd) {
    AnimationScene s;
    auto& anim = s.wolf.AddComponent<Animation>();
    anim.AddClip(clockClip("roar", 0.5f, WrapMode::Once));
    anim.AddClip(clockClip("idle", 5.0f, WrapMode::Loop));
    anim.Play("roar");
    ASSERT_TRUE(anim.PlayQueued("idle"));
    s.run(0.4);
    EXPECT_TRUE(anim.IsPlaying("roar"));
    EXPECT_FALSE(anim.IsPlaying("idle"));
    s.run(0.35);
    EXPECT_FALSE(anim.IsPlaying("roar"));
    EXPECT_TRUE(anim.IsPlaying("idle"));
    // Both runs add up to 0.75 s and the first clip takes 0.5 of it, which leaves 0.25. The
    // tolerance is a little over one frame, as the handover happens at a frame boundary.
    EXPECT_NEAR(anim["idle"].time, 0.25f, 0.02f);

    // With nothing playing, a queued clip starts at once.
    anim.Stop();
    ASSERT_TRUE(anim.PlayQueued("roar"));
    EXPECT_TRUE(anim.IsPlaying("roar"));
}

TEST(Animation, PlaysTheDefaultClipAutomatically) {
    AnimationScene s;
    auto& anim = s.wolf.AddComponent<Animation>();
    // The clip is assigned but not passed to AddClip. The player has to register it itself, or the
    // lookup by name below would not find it.
    anim.clip = clockClip("idle", 3.0f, WrapMode::Loop);
    s.run(0.5);
    EXPECT_TRUE(anim.IsPlaying("idle"));
    EXPECT_EQ(anim.GetClip("idle"), anim.clip);
}

// ---------------------------------------------------------------- poses on parts

TEST(Animation, PosesTheNamedPartFromItsRestPlacementAndNeverTheRoot) {
    AnimationScene s;
    s.head.transform().localPosition = {0, 2, 0};
    s.head.transform().SetLocalEulerAngles({0, 30, 0});
    // Saved before any clip plays, since the animated rotation is expected to build on it.
    const glm::quat rest = s.head.transform().localRotation;
    s.wolf.transform().localPosition = {5, 0, 0};
    auto& anim = s.wolf.AddComponent<Animation>();
    anim.AddClip(AnimationClip::Make("howl", 1.0f, WrapMode::Loop, [](float, Pose& p) {
        p.move("Head", {0, 0, 1});
        p.rotate("Head", {-40, 0, 0});
        p.move("Wolf", {0, 9, 0}); // the root is the game's to move
    }));
    anim.Play("howl");
    s.run(0.5);

    // The clip's offset is added to the rest position: (0, 2, 0) plus (0, 0, 1).
    EXPECT_NEAR(glm::distance(s.head.transform().localPosition, glm::vec3(0, 2, 1)), 0.0f, kTol);
    // The order matters: with the clip's rotation on the right, it turns the head within its rest
    // orientation.
    const glm::quat want = rest * hg::engine::Transform::FromEuler({-40, 0, 0});
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // ignored; a size of 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(s.head.transform().localRotation, want)), 1.0f, 1e-4f);
    EXPECT_EQ(s.wolf.transform().localPosition, glm::vec3(5, 0, 0));
    // The clip ran for 30 frames, yet the name it cannot use is reported once.
    EXPECT_EQ(s.world.log().Count("no part named 'Wolf'"), 1);
}

// ---------------------------------------------------------------- states by name, bad names

TEST(Animation, StateWrapModeSetByNameAndUnknownNamesLoggedOnce) {
    AnimationScene s;
    auto& anim = s.wolf.AddComponent<Animation>();
    anim.AddClip(clockClip("4LegsTo2Legs", 0.5f, WrapMode::Loop));
    // The state's mode must win over the clip's Loop. If it did not, the clip would still be
    // playing after 0.6 s.
    anim["4LegsTo2Legs"].wrapMode = WrapMode::Once;
    anim.Play("4LegsTo2Legs");
    s.run(0.6);
    EXPECT_FALSE(anim.IsPlaying("4LegsTo2Legs"));

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(anim.Play("fly"));
        EXPECT_FALSE(anim.CrossFade("fly"));
    }
    EXPECT_FALSE(anim.IsPlaying("fly"));
    EXPECT_EQ(s.world.log().Count("Play('fly')"), 1);
    // Play, CrossFade and IsPlaying answer false for an unknown name. The index operator returns a
    // reference and has no such answer, so it throws.
    EXPECT_THROW(anim["fly"], MissingReferenceError);
}

} // namespace
