// What the three level scenes hold, checked on the built scenes: the waves the flow plays, the animals in
// them and their bindings, the helicopter's firing positions, the intro camera's reach, the clear field and
// the last-bullet templates.
#include "game/content/LevelRun.h"

#include "content/levels/Landscape.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelTuning.h"
#include "content/levels/PlayerRig.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/ItemBroken.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/level/LevelManager2.h"
#include "game/level/StageContent.h"
#include "game/shooting/AR_BulletController.h"
#include "game/shooting/StartActionCamera.h"
#include "game/shooting/TargetDetector.h"
#include "game/shooting/TimelineStopHandler.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"
#include "kit/HitReceiver.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hg::test {
namespace {

using content::LevelTuning;
using engine::GameObject;

// Distance from the field's centre on the ground plane; height is left out, so things in the air
// and on slopes compare alike.
float across(const glm::vec3& p) {
    return glm::length(glm::vec2(p.x - LevelTuning::kCentre.x, p.z - LevelTuning::kCentre.z));
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

class LevelContent : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { level.start(GetParam(), 0); }

    // Stage and wave both count from 1, as in "stage1Wave2".
    GameObject& wave(int stage, int n) { return level.object(fmt::format("stage{}Wave{}", stage, n)); }

    // Declared before the level, which is built on a reference to it and must be destroyed first.
    TestWorld world{LevelRun::kStep};
    LevelRun level{world};
};

TEST_P(LevelContent, EveryWaveHoldsItsIntroTargetItsQuotaOfPredatorsAndThePreyItsMessageNames) {
    // Indexed by stage minus one, so stage 1 has wolves, stage 2 bears and stage 3 lions; another
    // stage needs another entry.
    static constexpr const char* kHunters[] = {"Wolf", "Bear", "Lion"};
    for (int s = 1; s <= game::kStageCount; ++s) {
        // Summed over the waves of a stage, so a single wave may go without a cage.
        int cages = 0;
        for (int n = 1; n <= game::kWavesPerStage; ++n) {
            SCOPED_TRACE(fmt::format("stage {} wave {}", s, n));
            const game::WaveContent& row = *game::findWave(s, n);
            GameObject& root = wave(s, n);
            EXPECT_NE(root.transform().Find(row.introTarget), nullptr);

            const auto predators = root.GetComponentsInChildren<game::PredatorAnimal>(true);
            // More predators than the quota are allowed; with fewer, the wave could not supply its
            // number of kills.
            EXPECT_GE(static_cast<int>(predators.size()), row.maxkills);
            for (auto* p : predators) {
                EXPECT_EQ(p->gameObject().tag, kHunters[s - 1]);
                // Stops the test here because the next checks go through the target.
                ASSERT_TRUE(p->target);
                // The prey must belong to the same wave as its hunter, not to another one.
                EXPECT_TRUE(p->target->transform().IsChildOf(root.transform()));
                EXPECT_NE(p->target->GetComponent<game::PreyAnimal>(), nullptr) << p->gameObject().name;
                // Two shot-taking zones, the body on the animal and the head on its head part, each on
                // its own collider; the death switches both off.
                auto colliders = p->gameObject().GetComponentsInChildren<engine::Collider>(true);
                // The exact count guards the two indexed reads below, which expect the animal's
                // own collider first and the head's second.
                ASSERT_EQ(colliders.size(), 2u);
                EXPECT_EQ(&colliders[0]->gameObject(), &p->gameObject());
                EXPECT_EQ(colliders[1]->gameObject().tag, "Head");
                for (auto* c : colliders) {
                    auto* zone = c->gameObject().GetComponent<kit::HitReceiver>();
                    ASSERT_NE(zone, nullptr);
                    EXPECT_TRUE(zone->hasAction);
                    EXPECT_GT(zone->customDeath.ListenerCount(), 0);
                    EXPECT_GT(zone->onCustomHit.ListenerCount(), 0)
                        << "the last bullet's hit shows its spray";
                }
            }

            const auto prey = root.GetComponentsInChildren<game::PreyAnimal>(true);
            ASSERT_FALSE(prey.empty());
            for (auto* animal : prey) {
                auto* zone = animal->gameObject().GetComponent<kit::HitReceiver>();
                ASSERT_NE(zone, nullptr);
                EXPECT_TRUE(zone->hasAction) << "a shot at a tame animal must fail the level";
                EXPECT_GT(zone->customDeath.ListenerCount(), 0);
            }
            // Message and animal names are both lowered, so a capital at the start of a sentence
            // does not hide a name.
            const std::string message = lower(row.message);
            for (const game::PreyKind* kind : game::prey::kAll) {
                // Only animals named in the message are required; prey that the message leaves out
                // may still be there.
                if (message.find(lower(kind->killedName)) == std::string::npos) {
                    continue;
                }
                // Kinds are compared by address, so an animal must refer to the very object listed
                // in kAll, not to an equal copy.
                EXPECT_TRUE(
                    std::any_of(prey.begin(), prey.end(), [&](auto* a) { return &a->kind() == kind; }))
                    << "the message names a " << kind->killedName;
            }
            cages += static_cast<int>(root.GetComponentsInChildren<game::ItemBroken>(true).size());
        }
        EXPECT_GE(cages, 1) << "stage " << s << " has a cage on a chain";
    }
}

TEST_P(LevelContent, HelicopterAndIntroCameraReachEveryPartOfTheField) {
    const glm::vec3 centre = level.object(content::LevelNames::kCentre).transform().position();
    const glm::vec3 pos1 = level.object(content::LevelNames::kHeliPos1).transform().position();
    // Inside the firing-position-1 window, on the circle the rig flies.
    EXPECT_EQ(static_cast<int>(pos1.x), static_cast<int>(centre.x));
    EXPECT_LT(pos1.z, centre.z);
    EXPECT_NEAR(across(pos1), LevelTuning::kHeliRadius, 1e-3f);
    // Even a slow frame's step around the circle stays well inside that window.
    EXPECT_LT(glm::radians(8.0f) * LevelTuning::kHeliRadius / 20.0f, 0.5f);

    // The way back to the helicopter from anywhere the intro can be must arrive: camSpeed^2 / 2 >= d - 1.
    float farthest = 0.0f;
    for (const auto& g : world.Objects()) {
        if (g->GetComponent<game::PredatorAnimal>() || g->GetComponent<game::PreyAnimal>()) {
            EXPECT_LT(across(g->transform().position()), LevelTuning::kFieldRadius) << g->name;
            farthest = std::max(farthest, across(g->transform().position()));
        }
    }
    const game::StartActionCamera& intro = *level.Flow().startActionCam;
    // The worst case is an animal on the far side from the helicopter: both radii add up along the
    // ground, the height joins as the other leg of the triangle, and 10 units are added as a
    // margin.
    const float reach = std::hypot(LevelTuning::kHeliRadius + farthest, LevelTuning::kHeliHeight) + 10.0f;
    // A camSpeed of 20, for example, gives 400 / 2 = 200 and so covers a reach of up to 201.
    EXPECT_GE(intro.camSpeed * intro.camSpeed / 2.0f, reach - 1.0f);
}

TEST_P(LevelContent, NothingButTheGroundAndTheAnimalsStandsOnTheField) {
    for (const auto& g : world.Objects()) {
        auto* c = g->GetComponent<engine::Collider>();
        // Passes over objects without a collider, the ground, and whatever hangs below a root
        // whose name begins with "stage"; rfind with position 0 is a prefix test. A wave root
        // named otherwise would have its animals reported here.
        if (!c || dynamic_cast<engine::HeightFieldCollider*>(c) ||
            g->transform().Root().gameObject().name.rfind("stage", 0) == 0) {
            continue;
        }
        EXPECT_GE(across(g->transform().position()), LevelTuning::kFieldRadius) << g->name;
    }
}

TEST_P(LevelContent, GunsHunterFiguresAndLastBulletsCoverEveryChoiceTheMenusSave) {
    kit::GunHandler& handler = level.Handler();
    // The figures are compared with this count, so a new gun needs a new hunter figure as well as
    // a new number here.
    ASSERT_EQ(handler.guns.size(), 3u);
    EXPECT_EQ(level.Flow().hunterGirl.size(), handler.guns.size());
    for (auto& g : handler.guns) {
        EXPECT_GE(g->lastBulletPrefabs.size(), 3u);
        EXPECT_TRUE(g->bulletPrefab);
        EXPECT_TRUE(g->spawnPoint);
        auto* detector = g->gameObject().GetComponent<game::TargetDetector>();
        ASSERT_NE(detector, nullptr);
        // Exactly one, not at least one: a second binding would make the detector's start call out
        // twice.
        EXPECT_EQ(detector->OnStart.ListenerCount(), 1);
    }
}

// The hunter looks out of the helicopter's door: its rotor and skids are for the other cameras to see, and
// the hunter figures show only while the last bullet's camera films them.
TEST_P(LevelContent, TheFirstPersonViewDrawsNoneOfTheHelicoptersOwnBody) {
    GameObject& heli = level.object(content::LevelNames::kHeliPlayer);
    GameObject& eye = level.object(content::LevelNames::kMainCamera);
    auto* view = eye.GetComponent<engine::Camera>();
    ASSERT_NE(view, nullptr);
    int parts = 0;
    for (auto* r : heli.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        GameObject& part = r->gameObject();
        // Leaves out what hangs below the camera itself and the hunter figures. A figure is known
        // by its own name or its direct parent's, so a renderer nested deeper would count as part
        // of the helicopter.
        if (part.transform().IsChildOf(eye.transform()) || part.name.rfind("HunterGirl", 0) == 0 ||
            part.transform().Parent()->gameObject().name.rfind("HunterGirl", 0) == 0) {
            continue;
        }
        ++parts;
        // The mask has one bit per layer: a part on layer 5 is hidden when bit 32 is clear.
        EXPECT_EQ(view->cullingMask & (1 << part.layer), 0) << part.name << " shows in the first-person view";
    }
    // Without this count the test would pass if the loop found no parts at all.
    EXPECT_GE(parts, 3) << "the rotor and both skids";
}

// Each string is the scene name handed to level.start, and every LevelContent test runs once for
// each.
INSTANTIATE_TEST_SUITE_P(Levels, LevelContent, ::testing::Values("Level1", "Level2", "Level3"));

TEST(LastBulletTemplates, EveryTimelineEndsAfterTheFlightAndBeforeTheBulletIsGone) {
    TestWorld world;
    const auto prefabs = content::makeLastBulletPrefabs();
    ASSERT_GE(prefabs.size(), 3u);
    engine::World::BuildScope scope(world);
    for (const auto& prefab : prefabs) {
        SCOPED_TRACE(prefab.name);
        GameObject& bullet = prefab.build(world);
        auto* controller = bullet.GetComponent<game::AR_BulletController>();
        auto* timeline = bullet.GetComponent<engine::TimelinePlayer>();
        auto* handler = bullet.GetComponent<game::TimelineStopHandler>();
        // All three are dereferenced below, so a template lacking one ends the test here.
        ASSERT_TRUE(controller && timeline && handler);
        // The stop handler must watch the timeline of its own bullet.
        EXPECT_EQ(handler->director.get(), timeline);
        EXPECT_EQ(timeline->timeUpdateMode, engine::TimelinePlayer::UpdateMode::GameTime);
        // The order to keep is flight, end of timeline, removal of the bullet. A longer flight or
        // a shorter life needs the timeline's duration checked again.
        EXPECT_GT(timeline->duration, game::AR_BulletController::kFlightSeconds);
        EXPECT_LT(timeline->duration, controller->LifeTime);
        // The duration has to stay below the shared tuning value as well as the template's own
        // LifeTime.
        EXPECT_LT(timeline->duration, LevelTuning::kBulletLifeTime);
        // Removed before the next template is built, so that bullets do not pile up in the one
        // world they share.
        world.Destroy(bullet);
    }
}

} // namespace
} // namespace hg::test
