/*
 * Checks what a hit zone does when struck: it spawns an impact effect at the hit point, calls its
 * death listeners, and plays a sound from a speaker object made for that hit. Effect and speaker
 * are both temporary, so the tests look them up by name right after the hit and again once their
 * time is over.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/HitReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hg::test {
namespace {

TEST(HitReceiver, CustomHitSpawnsTheImpactFacingOutThenRunsTheDeathList) {
    TestWorld world;
    world.MakeCurrent();
    auto& zone = world.CreateGameObject("Neck").AddComponent<kit::HitReceiver>();
    zone.impactLifeTime = 0.5f;
    // Shared by the effect's builder and the death listener, so it records which of them ran
    // first.
    std::vector<std::string> order;
    zone.impactEffects = {{"Blood", [&](engine::World& w) -> engine::GameObject& {
                               order.push_back("impact");
                               return w.CreateGameObject("Blood");
                           }}};
    zone.customDeath.AddListener([&] { order.push_back("death"); });
    engine::RaycastHit hit;
    hit.point = {1, 2, 3};
    // Points back against the shot's direction, so an effect turned along the shot instead of the
    // surface normal would fail.
    hit.normal = {-1, 0, 0};
    zone.CustomHit(hit, {1, 0, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"impact", "death"}));
    auto* fx = world.Find("Blood(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_LT(glm::distance(fx->transform().position(), hit.point), 1e-5f);
    EXPECT_LT(glm::distance(fx->transform().Forward(), hit.normal), 1e-5f);
    world.RunFor(0.55);
    EXPECT_EQ(world.Find("Blood(Clone)"), nullptr);
}

TEST(HitReceiver, PlaysOneHitSoundAtThePointAndNoneFromAnEmptyList) {
    TestWorld world;
    world.MakeCurrent();
    auto& zone = world.CreateGameObject("Leg").AddComponent<kit::HitReceiver>();
    zone.PlayHitSound({0, 0, 5});
    EXPECT_EQ(world.Find("HitSound"), nullptr);
    // A null entry beside the real clip: the receiver must still end up with a sound that plays.
    zone.hitSounds = {nullptr, engine::AudioClip::Tone("thud", 200, 0.2f)};
    zone.PlayHitSound({0, 0, 5});
    auto* speaker = world.Find("HitSound");
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->transform().position(), glm::vec3(0, 0, 5));
    EXPECT_TRUE(speaker->GetComponent<engine::AudioSource>()->isPlaying());
    // Twice the clip's length of 0.2.
    world.RunFor(0.4);
    EXPECT_EQ(world.Find("HitSound"), nullptr) << "the speaker goes once the sound is over";
}

} // namespace
} // namespace hg::test
