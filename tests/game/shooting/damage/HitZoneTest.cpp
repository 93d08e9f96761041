/*
 * Fires real bullets at a single hit zone and checks what reaches the DamageManager it reports to,
 * along with the sound and impact effect it leaves. Range builds a character with one zone of the
 * chosen kind, and its shoot method steps once so that the components start, fires, and then lets
 * the bullet fly. Tests change the zone's fields between building and shooting, because the first
 * step happens inside shoot. The enemy's bullet is the exception: it is placed in the world by
 * hand and does not go through shoot.
 */
#include "game/shooting/damage/ShotFixture.h"
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/HitZone.h"
#include "game/shooting/Hit_Body.h"
#include "kit/EnemyBullet.h"

#include <glm/geometric.hpp>

#include <string>

namespace hg::test {
namespace {

using engine::GameObject;
using game::DamageManager;
using game::HitZone;

// Same x and y as the zone, so the bullet flies straight along +z and its push has a z part only.
constexpr glm::vec3 kMuzzle{0.0f, 1.0f, -20.0f};
constexpr glm::vec3 kZoneAt{0.0f, 1.0f, 0.0f};
// The zone's box is 1 deep: the bullet lands on its near face.
constexpr float kShotDistance = 19.5f;
// Names the clip as well as the count in HitSounds, which keeps other sounds out of the tally.
constexpr const char* kHitSound = "thud";

enum class Kind { Body, Box, Head };

struct Range {
    TestWorld world{0.01};
    GameObject* character = nullptr;
    GameObject* zoneObj = nullptr;
    DamageManager* health = nullptr;
    HitZone* zone = nullptr;

    // A character at the origin with one zone of `kind` as its child, in the line of fire.
    explicit Range(Kind kind, bool withHealth = true) {
        // Physics is requested before any collider is added.
        world.service<engine::PhysicsWorld>();
        engine::World::BuildScope scope(world);
        character = &world.CreateGameObject("Soldier");
        // Without a DamageManager, health stays null and tests must not read through it.
        if (withHealth) {
            health = &character->AddComponent<DamageManager>();
            health->hp = 1000;
        }
        zoneObj = &world.CreateGameObject("Chest", &character->transform());
        zoneObj->transform().SetPosition(kZoneAt);
        zoneObj->AddComponent<engine::BoxCollider>();
        switch (kind) {
        case Kind::Body:
            zone = &zoneObj->AddComponent<game::Hit_Body>();
            break;
        case Kind::Box:
            zone = &zoneObj->AddComponent<game::HitBox>();
            break;
        case Kind::Head:
            zone = &zoneObj->AddComponent<game::HitHead>();
            break;
        }
        // Comes back as the character's deadsuffix, which proves that the zone form of ApplyDamage
        // was used.
        zone->zoneNumber = 4;
        zone->hitSounds = {engine::AudioClip::Tone(kHitSound, 200, 0.2f)};
        zone->impactEffects = {
            {"Spark", [](engine::World& w) -> GameObject& { return w.CreateGameObject("Spark"); }}};
    }

    // The first step must come before the shot so that the zone has looked up its DamageManager.
    // The 20 steps after it give the bullet 0.2 s to land.
    void shoot(const ShotSetup& s) {
        world.step(1);
        fire(world, kMuzzle, kZoneAt, s);
        world.step(20);
    }

    int HitSounds() {
        int n = 0;
        for (const auto& r : world.service<engine::AudioSystem>().Played()) {
            n += r.clip == kHitSound;
        }
        return n;
    }
};

// damage is bulletDamage times mult with the fraction cut off toward zero. In the last row 3 times
// -0.5 gives -1.5, cut to -1, so the character ends with 1001 hit points.
struct ZoneDamageCase {
    Kind kind;
    float mult;
    float bulletDamage;
    int damage;
};

const ZoneDamageCase kZoneDamage[] = {
    {Kind::Body, 1.0f, 100.0f, 100}, {Kind::Box, 0.5f, 33.0f, 16}, // 16.5
    {Kind::Head, 2.5f, 33.0f, 82},                                 // 82.5
    {Kind::Body, 0.3f, 3.0f, 0},                                   // 0.9
    {Kind::Box, -0.5f, 3.0f, -1},                                  // -1.5: toward zero, not down
};

// Every zone kind hands the character the multiplied damage, the bullet's push, itself, the shot's distance
// and its number; then the hit sound and the impact.
TEST(HitZone, EachKindPassesTheTruncatedDamageAndTheShotToTheRootsHitPoints) {
    for (const ZoneDamageCase& c : kZoneDamage) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " x" << c.mult);
        Range r(c.kind);
        r.zone->DamageMult = c.mult;
        // killShot is off so that only the ordinary hit path is exercised.
        r.shoot({.damage = c.bulletDamage, .hitForce = 80.0f, .killShot = false});
        // The zone sits on a child while the DamageManager sits on the root, so the lookup has to
        // climb the hierarchy.
        EXPECT_EQ(r.zone->damageManage.get(), r.health) << "found on the root before the first frame";
        EXPECT_EQ(r.health->hp, 1000 - c.damage);
        EXPECT_LT(glm::length(r.health->hitvelocity - glm::vec3(0.0f, 0.0f, 80.0f)), 1e-3f);
        EXPECT_EQ(r.health->hitobject.get(), r.zoneObj);
        EXPECT_NEAR(r.health->distancedamage, kShotDistance, 1e-3f);
        EXPECT_EQ(r.health->deadsuffix, 4);
        // Even the row whose damage is cut to 0 must give one sound and one impact.
        EXPECT_EQ(r.HitSounds(), 1);
        EXPECT_NE(r.world.Find("Spark(Clone)"), nullptr);
    }
}

TEST(HitZone, ZoneWithoutHitPointsStillSoundsAndShowsTheImpact) {
    Range r(Kind::Head, false);
    r.shoot({.killShot = false});
    EXPECT_EQ(r.zone->damageManage.get(), nullptr);
    EXPECT_EQ(r.HitSounds(), 1);
    EXPECT_NE(r.world.Find("Spark(Clone)"), nullptr);
    EXPECT_EQ(r.world.ErrorCount(), 0);
}

// A zone the scene pointed at another character's hit points keeps them.
TEST(HitZone, DamageHolderSetInTheSceneIsKept) {
    Range r(Kind::Box);
    auto& other = r.world.CreateGameObject("Other").AddComponent<DamageManager>();
    // Assigned before the first step, so the zone's own search finds the field already filled and
    // must not replace it.
    r.zone->damageManage = other;
    r.shoot({.damage = 30.0f, .killShot = false});
    // From the default 100 hit points, with the zone's multiplier left at its default.
    EXPECT_EQ(other.hp, 70);
    EXPECT_EQ(r.health->hp, 1000);
}

struct BodyTagCase {
    const char* what;
    const char* tag;
    bool civilian; // civilianDeathevent fired
    bool damaged;
};

// Tags are compared with exact case: "Vehicle" equals vehicleTag and takes the civilian path,
// while "vehicle" and "chain" match neither configured tag and take normal damage.
const BodyTagCase kBodyTags[] = {
    {"a civilian zone fires its event and stops", "Vehicle", true, false},
    {"a tag that differs in case is a plain body part", "vehicle", false, true},
    {"a chain tag that differs in case is a plain body part", "chain", false, true},
};

TEST(HitBody, CivilianTagFiresItsEventInsteadOfDamageSoundAndImpact) {
    for (const BodyTagCase& c : kBodyTags) {
        SCOPED_TRACE(c.what);
        Range r(Kind::Body);
        // Valid because Kind::Body makes Range create a Hit_Body.
        auto& body = static_cast<game::Hit_Body&>(*r.zone);
        body.CustomTag = "Chain";
        body.vehicleTag = "Vehicle";
        r.zoneObj->tag = c.tag;
        int civilians = 0;
        body.civilianDeathevent.AddListener([&civilians] { ++civilians; });
        r.shoot({.killShot = false});
        EXPECT_EQ(civilians, c.civilian ? 1 : 0);
        // Only asks whether hit points were lost, since the amount depends on the shot's default
        // damage.
        EXPECT_EQ(r.health->hp < 1000, c.damaged);
        EXPECT_EQ(r.HitSounds(), c.damaged ? 1 : 0);
        EXPECT_EQ(r.world.Find("Spark(Clone)") != nullptr, c.damaged);
    }
}

// The soldiers' bullets reach the same hit points through the four-argument form: 10 points, no zone.
TEST(HitZone, EnemyBulletTakesTenThroughTheDamageHolder) {
    Range r(Kind::Body);
    // Lets the zone find its DamageManager before the bullet exists, as shoot does for the rifle.
    r.world.step(1);
    {
        engine::World::BuildScope scope(r.world);
        GameObject& shot = r.world.CreateGameObject("EnemyShot");
        shot.transform().SetPosition(kMuzzle);
        shot.transform().LookAt(kZoneAt);
        shot.AddComponent<kit::EnemyBullet>();
    }
    // 0.6 s of flight, three times what shoot allows. The bullet takes 10 exactly once, even if it
    // lands well before the end.
    r.world.step(60);
    EXPECT_EQ(r.health->hp, 990);
    // Neither a hit object nor a zone number arrives by this route, unlike a rifle hit on the same
    // zone, which stores both.
    EXPECT_EQ(r.health->hitobject.get(), nullptr);
    EXPECT_EQ(r.health->deadsuffix, 0);
}

} // namespace
} // namespace hg::test
