#include "game/animals/AnimalScene.h"
#include "game/level/LevelFixture.h"
#include "game/shooting/damage/ShotFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/DestroyTarget.h"
#include "game/shooting/Hit_Body.h"
#include "kit/ActionCameraController.h"

#include <functional>
#include <optional>
#include <string>

namespace hg::test {
namespace {

using engine::GameObject;

constexpr const char* kWrong = "You killed the wrong target";
// Where the rifle fires from: well off the wave, so the bullet flies a few physics steps.
constexpr glm::vec3 kMuzzle{0.0f, 1.0f, -60.0f};

// One animal of the wave on the line of fire, with its body zone flagged for the kill shot.
struct Target {
    GameObject* obj = nullptr;
    std::function<bool()> dead;
};

enum class Animal { None, Wolf, Bear, Lion, Goat, Stag, Sheep, Cow, Zebra };

struct DispatchCase {
    const char* tag;
    Animal animal;
    int kills;
    bool wrongTarget;
    bool controller = true;
    // The row's animal is missing: the log says so.
    bool missingLogged = false;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << "tag \"" << c.tag << "\"";
}

const DispatchCase kRows[] = {
    // The table, each tag on its own animal.
    {"Wolf", Animal::Wolf, 1, false},
    {"Bear", Animal::Bear, 1, false},
    {"Lion", Animal::Lion, 1, false},
    {"Goat", Animal::Goat, 0, true},
    {"Stag", Animal::Stag, 0, true},
    {"Sheep", Animal::Sheep, 0, true},
    {"cow", Animal::Cow, 0, true},
    {"zebra", Animal::Zebra, 0, true},
    // A tag that differs from a row in letter case matches nothing, even on the right animal.
    {"wolf", Animal::Wolf, 0, false},
    {"BEAR", Animal::Bear, 0, false},
    {"lion", Animal::Lion, 0, false},
    {"goat", Animal::Goat, 0, false},
    {"stag", Animal::Stag, 0, false},
    {"SHEEP", Animal::Sheep, 0, false},
    {"Cow", Animal::Cow, 0, false},
    {"Zebra", Animal::Zebra, 0, false},
    // Outside the table.
    {"Untagged", Animal::Wolf, 0, false},
    {"Player2", Animal::None, 0, false},
    // A row's tag on an object without the row's animal: said in the log, nothing counted.
    {"Wolf", Animal::None, 0, false, true, true},
    {"Lion", Animal::Bear, 0, false, true, true},
    // No action camera: no dispatch at all.
    {"Wolf", Animal::Wolf, 0, false, false},
    {"Goat", Animal::Goat, 0, false, false},
};

class KillDispatch : public LevelFixture {
protected:
    void SetUp() override {
        StartLevel(0);
        wave = lvl.waves[0][0].get();
        // Room for many kills, so that the count is read as it is.
        lvl.flow->maxkills = 100;
    }

    void AddController() {
        world.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
    }

    Target Add(Animal a, const std::string& tag, const glm::vec3& at = {0.0f, 1.0f, 0.0f}) {
        Target t;
        auto prey = [&](const game::PreyKind& kind) {
            PreyObjects p = makePrey(world, preyMember(kind), {.at = at, .route = {}, .parent = wave});
            t.obj = p.obj;
            t.dead = [animal = p.prey] { return animal->dead(); };
        };
        auto predator = [&](const game::PredatorKind& kind) {
            auto& bait = world.CreateGameObject("Bait", &wave->transform());
            bait.transform().SetPosition(at + glm::vec3(0.0f, 0.0f, 500.0f));
            const PredatorMember& m =
                *std::find_if(std::begin(kPredatorMembers), std::end(kPredatorMembers),
                              [&](const PredatorMember& pm) { return pm.kind == &kind; });
            PredatorObjects p = makePredator(world, m, bait, {.at = at, .parent = wave});
            t.obj = p.obj;
            t.dead = [animal = p.predator] { return animal->dead(); };
        };
        switch (a) {
        case Animal::None: {
            engine::World::BuildScope scope(world);
            t.obj = &world.CreateGameObject("Thing", &wave->transform());
            t.obj->transform().SetPosition(at);
            t.obj->AddComponent<engine::BoxCollider>();
            t.dead = [] { return false; };
            break;
        }
        case Animal::Wolf:
            predator(game::predator::Wolf);
            break;
        case Animal::Bear:
            predator(game::predator::Bear);
            break;
        case Animal::Lion:
            predator(game::predator::Lion);
            break;
        case Animal::Goat:
            prey(game::prey::Goat);
            break;
        case Animal::Stag:
            prey(game::prey::Stag);
            break;
        case Animal::Sheep:
            prey(game::prey::Sheep);
            break;
        case Animal::Cow:
            prey(game::prey::Cow);
            break;
        case Animal::Zebra:
            prey(game::prey::Zebra);
            break;
        }
        t.obj->tag = tag;
        auto& zone = t.obj->AddComponent<game::Hit_Body>();
        zone.hasAction = true;
        return t;
    }

    void shoot(const GameObject& at, const ShotSetup& s = {}) {
        fire(world, kMuzzle, at.transform().position(), s);
        run(0.5);
    }

    bool Failed() const { return lvl.failScreen->activeSelf(); }

    GameObject* wave = nullptr;
};

class KillDispatchRows : public KillDispatch, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(KillDispatchRows, TagPicksTheAnimalsHitAndOnlyPredatorsCount) {
    const DispatchCase& c = GetParam();
    if (c.controller) {
        AddController();
    }
    Target t = Add(c.animal, c.tag);
    world.step(1);
    shoot(*t.obj);

    const bool killed = c.kills > 0 || c.wrongTarget;
    EXPECT_EQ(t.dead(), killed);
    EXPECT_EQ(lvl.flow->kills, c.kills);
    EXPECT_EQ(lvl.flow->LevelFailedNote, c.wrongTarget ? kWrong : "");
    EXPECT_EQ(world.log().contains("but has no"), c.missingLogged);
    // A tame animal's death fails the level once its death clip (1.5 s) has run.
    run(1.5);
    EXPECT_EQ(Failed(), c.wrongTarget);
    if (c.wrongTarget) {
        EXPECT_EQ(lvl.lvlFailtxt->text, kWrong);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KillDispatchRows, ::testing::ValuesIn(kRows));

// The kill shot kills and counts at once, whatever the hit points say; the zone's damage still lands.
TEST_F(KillDispatch, PredatorWithHitPointsLeftIsKilledAndClearsTheOneKillWave) {
    AddController();
    lvl.flow->maxkills = 1;
    Target wolf = Add(Animal::Wolf, "Wolf");
    auto& health = wolf.obj->AddComponent<game::DamageManager>();
    health.hp = 1000;
    wolf.obj->GetComponent<game::Hit_Body>()->damageManage = health;
    world.step(1);
    shoot(*wolf.obj, {.damage = 100.0f});
    EXPECT_TRUE(wolf.dead());
    EXPECT_EQ(health.hp, 900);
    EXPECT_EQ(lvl.flow->currWave, 2) << "one kill of a one-kill wave clears it";
    EXPECT_EQ(lvl.flow->kills, 0);
    run(0.5);
    EXPECT_EQ(lvl.waveCounterTxt->text.rfind("Wave 1", 0), 0u) << lvl.waveCounterTxt->text;
    EXPECT_FALSE(Failed());
}

// The dispatch keeps no memory: a second report on the same predator calls it again and counts again.
TEST_F(KillDispatch, SecondReportOnTheSamePredatorCountsAgain) {
    AddController();
    Target bear = Add(Animal::Bear, "Bear");
    world.step(1);
    auto& zone = *bear.obj->GetComponent<game::Hit_Body>();
    game::DestroyTarget::Dispatch(zone);
    game::DestroyTarget::Dispatch(zone);
    EXPECT_EQ(lvl.flow->kills, 2);
}

// A head zone is a part of its animal: a regular shot there kills and counts the predator, once, and counts
// a head shot; a head zone on nothing the table knows dispatches nothing.
TEST_F(KillDispatch, AShotInAHeadZoneKillsItsPredatorAndCountsAHeadShot) {
    AddController();
    Target wolf = Add(Animal::Wolf, "Wolf");
    GameObject* head = nullptr;
    {
        engine::World::BuildScope scope(world);
        head = &world.CreateGameObject("Head", &wolf.obj->transform());
        head->tag = "Head";
        head->transform().localPosition = {0.0f, 0.0f, -2.0f}; // towards the muzzle, so it is met first
        head->AddComponent<engine::BoxCollider>().isTrigger = true;
        head->AddComponent<game::Hit_Body>().hasAction = true;
    }
    world.step(1);
    const int heads = lvl.flow->headShotCounter;
    shoot(*head);
    EXPECT_TRUE(wolf.dead());
    EXPECT_EQ(lvl.flow->kills, 1);
    EXPECT_EQ(lvl.flow->headShotCounter, heads + 1);

    Target thing = Add(Animal::None, "Untagged", {5.0f, 1.0f, 0.0f});
    GameObject& loose = world.CreateGameObject("Head", &thing.obj->transform());
    loose.tag = "Head";
    game::DestroyTarget::Dispatch(loose.AddComponent<game::Hit_Body>());
    EXPECT_EQ(lvl.flow->kills, 1);
}

// ---- head shots ----

// The level's figures take what the kill path reports: the zone a predator was killed through, and the tame
// animal a shot hit.
TEST_F(KillDispatch, TheLevelsFiguresCountHeadShotsByTheZoneAndNameTheTameAnimalHit) {
    auto& stats = lvl.flow->gameObject().AddComponent<game::LevelStats>();
    AddController();
    Target wolf = Add(Animal::Wolf, "Wolf");
    Target bear = Add(Animal::Bear, "Bear");
    Target cow = Add(Animal::Cow, "cow");
    world.step(1);
    auto& head = *wolf.obj->GetComponent<game::Hit_Body>();
    head.zoneNumber = game::LevelStats::kHeadZone;
    game::DestroyTarget::Dispatch(head);
    game::DestroyTarget::Dispatch(*bear.obj->GetComponent<game::Hit_Body>());
    EXPECT_EQ(stats.kills, 2);
    EXPECT_EQ(stats.headShots, 1);
    game::DestroyTarget::Dispatch(*cow.obj->GetComponent<game::Hit_Body>());
    EXPECT_EQ(stats.kills, 2);
    auto& detail = world.CreateGameObject("FailDetail").AddComponent<engine::Text>();
    stats.failDetailTxt = detail;
    stats.ShowFailed(kWrong);
    EXPECT_EQ(detail.text, "Your shot hit the cow, a tame animal.");
}

struct HeadShotCase {
    const char* tag;
    int counted;
};

const HeadShotCase kHeadShots[] = {{"Head", 1}, {"head", 0}, {"Untagged", 0}};

TEST_F(KillDispatch, ShowHitParticleCountsHeadShotsOnlyOnTheHeadTagAndRunsTheCustomHit) {
    for (const HeadShotCase& h : kHeadShots) {
        SCOPED_TRACE(h.tag);
        GameObject& g = world.CreateGameObject("Zone");
        g.tag = h.tag;
        auto& zone = g.AddComponent<game::Hit_Body>();
        int deaths = 0;
        zone.customDeath.AddListener([&deaths] { ++deaths; });
        zone.impactEffects = {
            {"Spark", [](engine::World& w) -> GameObject& { return w.CreateGameObject("Spark"); }}};
        const int before = lvl.flow->headShotCounter;
        engine::RaycastHit hit;
        hit.point = {1.0f, 2.0f, 3.0f};
        hit.normal = {0.0f, 0.0f, -1.0f};
        zone.ShowHitParticle(hit, {0.0f, 0.0f, 1.0f});
        EXPECT_EQ(lvl.flow->headShotCounter - before, h.counted);
        EXPECT_EQ(deaths, 1);
        GameObject* spark = world.Find("Spark(Clone)");
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->transform().position(), hit.point);
        world.Destroy(*spark);
        world.step(1);
    }
}

} // namespace
} // namespace hg::test
