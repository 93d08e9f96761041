/*
 * Fires ballistic bullets down a range and checks whom they report to, in which order, and when
 * they disappear. Range supplies a world with 0.02 second steps, targets at chosen distances and a
 * bullet of speed 600; the preset's callback and each Zone write to one shared Journal, which the
 * tests read after the run. A bullet covers 12 units per step while targets are only 1 deep, so
 * these hits also depend on the path between two positions being tested.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/ActionCameraController.h"
#include "kit/ActionPreset.h"
#include "kit/BallisticBullet.h"
#include "kit/HitReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;
using kit::BallisticBullet;
using kit::HitReceiver;

// Notes every report in one list, so the order across preset and zone shows.
struct Journal {
    std::vector<std::string> lines;
    // Negative values mean that no zone has been hit yet.
    double zoneTime = -1;
    float zoneDistance = -1;
    glm::vec3 zonePoint{0.0f};
};

class Zone final : public HitReceiver {
public:
    Journal* journal = nullptr;
    void OnHit(const engine::RaycastHit& hit, BallisticBullet& bullet) override {
        journal->lines.push_back("zone " + gameObject().name);
        journal->zoneTime = engine::Time::time();
        journal->zoneDistance = glm::distance(bullet.ShootingPoint(), hit.point);
        journal->zonePoint = hit.point;
        // The base class still handles the hit, after the journal has its entry, so overriding
        // does not replace the receiver's normal work.
        HitReceiver::OnHit(hit, bullet);
    }
};

// One fixed step of 0.02 s per frame.
struct Range {
    TestWorld world{1.0 / 50.0};
    Journal journal;

    Range() {
        world.MakeCurrent();
        world.service<engine::PhysicsWorld>();
    }

    // A target face-on at `z` down the range, 4 wide and `height` high about the line of fire.
    Zone& target(const std::string& name, float z, float height = 4, float actionDistance = 12) {
        auto& g = world.CreateGameObject(name);
        g.transform().localPosition = {0, 0, z};
        // The box is 1 deep and centred on z, so the face the bullet meets is half a unit nearer:
        // 299.5 for a target at 300.
        g.AddComponent<engine::BoxCollider>().size = {4, height, 1};
        auto& zone = g.AddComponent<Zone>();
        zone.journal = &journal;
        zone.baseActionDistance = actionDistance;
        return zone;
    }

    BallisticBullet& fire(bool withPreset) {
        auto& g = world.CreateGameObject("Bullet");
        auto& b = g.AddComponent<BallisticBullet>();
        b.speed = 600;
        if (withPreset) {
            auto& preset = g.AddComponent<kit::ActionPreset>();
            // The callback captures this Range, and zones point to its journal, so a Range must
            // stay where it was built while its world runs.
            preset.onTargetHit = [this](HitReceiver& r) {
                journal.lines.push_back("dispatch " + r.gameObject().name);
            };
        }
        return b;
    }
};

struct ReportCase {
    const char* what;
    bool hasAction;
    bool controller;
    bool preset;
    std::vector<std::string> expected;
};

// Lets the TEST_F cases use the range's members directly, with a new range for each test.
struct RangeScene : testing::Test, Range {};

const ReportCase kReportCases[] = {
    {"a kill shot dispatches first, then the zone", true, true, true, {"dispatch Deer", "zone Deer"}},
    {"no action camera, no dispatch", true, false, true, {"zone Deer"}},
    {"no has-action flag, no dispatch", false, true, true, {"zone Deer"}},
    {"a bullet without a preset, no dispatch", true, true, false, {"zone Deer"}},
};

TEST(BallisticBullet, ReportsToThePresetAndTheZoneInOrderAt300Units) {
    for (const auto& c : kReportCases) {
        SCOPED_TRACE(c.what);
        Range s;
        kit::ActionCameraController* cam = nullptr;
        if (c.controller) {
            cam = &s.world.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
        }
        Zone& deer = s.target("Deer", 300);
        deer.hasAction = c.hasAction;
        BallisticBullet& bullet = s.fire(c.preset);
        // Taken before the run because the bullet is destroyed on its hit; the reference named
        // bullet must not be used after that, while a Ref can still be asked whether it is alive.
        const engine::Ref<GameObject> bulletObj = bullet.gameObject();
        s.world.RunFor(1.0);

        EXPECT_EQ(s.journal.lines, c.expected);
        // 299.5 units at 600 a second, landed in the step that crosses the face.
        EXPECT_NEAR(s.journal.zoneTime, 299.5 / 600, 0.021);
        EXPECT_NEAR(s.journal.zoneDistance, 299.5f, 0.01f);
        EXPECT_NEAR(s.journal.zonePoint.z, 299.5f, 1e-3f);
        // After about 0.5 seconds the drop is roughly 0.5 x 9.81 x 0.25 = 1.2 units, still within
        // the target's 2 units below the line of fire.
        EXPECT_LT(s.journal.zonePoint.y, -1.0f) << "it has dropped under gravity";
        EXPECT_FALSE(bulletObj.Alive()) << "gone after its hit";
        if (cam) {
            const bool dispatched = c.hasAction && c.preset;
            EXPECT_EQ(cam->targetHit, dispatched);
            if (dispatched) {
                EXPECT_FLOAT_EQ(cam->baseDistance, 12) << "the receiver's distance, through the preset";
                EXPECT_LT(glm::distance(cam->hitPosition, s.journal.zonePoint), 1e-4f);
            }
        }
    }
}

TEST_F(RangeScene, FliesThroughADisabledColliderToTheNextTarget) {
    Zone& front = target("Front", 300);
    front.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
    // The flight to 450 takes 0.75 seconds and drops about 2.8 units, which would pass under a
    // target of the usual height 4; a height of 10 reaches 5 down.
    target("Back", 450, 10);
    fire(false);
    world.RunFor(1.0);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"zone Back"});
    EXPECT_NEAR(journal.zoneTime, 449.5 / 600, 0.021);
}

TEST_F(RangeScene, IsRemovedAfterItsLifeTimeWhenItHitsNothing) {
    auto& b = fire(false);
    b.lifeTime = 0.5f;
    const engine::Ref<GameObject> obj = b.gameObject();
    // The checks bracket the life time of 0.5 seconds: alive at 0.45, by when it has flown about
    // 270 units, and gone at 0.55.
    world.RunFor(0.45);
    EXPECT_TRUE(obj.Alive());
    EXPECT_GT(obj->transform().position().z, 250.0f);
    world.RunFor(0.1);
    EXPECT_FALSE(obj.Alive());
}

} // namespace
} // namespace hg::test
