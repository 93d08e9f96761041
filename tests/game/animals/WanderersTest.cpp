/*
 * Steps goats and wolves through a test world and checks how they steer, change clips, kill, die
 * and cope with missing parts. makeAnimal builds the body, model and clips; makeGoat and makeWolf
 * then add the script and bind it with giveClips. A goat has to exist before its wolf, because the
 * wolf's position1 refers to the goat's root. The tests advance the world by frames or seconds,
 * then read position and heading from the model and the playing clip from its Animation.
 */
#include "game/animals/AnimalScene.h"
#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/GoatScript.h"
#include "game/animals/WolfScript.h"

#include <glm/geometric.hpp>

namespace hg::test {
namespace {

using engine::GameObject;

// Frames shorter than the physics step, so that some frames have no physics step in them.
constexpr double kStep = 1.0 / 60.0;

// An animal as the wanderers need it: a kinematic body on the root, the turning model below it with the clip
// player.
struct Animal {
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    engine::Animation* anim = nullptr;

    // Both readers dereference the model unchecked, so they may be called only while it exists.
    glm::vec3 position() const { return model->transform().position(); }
    // Degrees about the vertical axis: 0 faces +z and 90 faces +x.
    float heading() const { return model->transform().EulerAngles().y; }
};

Animal makeAnimal(engine::World& w, const char* name, glm::vec3 at, bool withBody = true) {
    engine::World::BuildScope scope(w);
    Animal a;
    a.root = &w.CreateGameObject(name);
    a.root->transform().SetPosition(at);
    if (withBody) {
        auto& body = a.root->AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        a.root->AddComponent<engine::BoxCollider>().isTrigger = true;
    }
    a.model = &w.CreateGameObject("Model", &a.root->transform());
    a.anim = &a.model->AddComponent<engine::Animation>();
    // Nothing plays by itself, so a clip that a test finds playing was started by the script.
    a.anim->playAutomatically = false;
    for (const char* c : {kWalk, kIdle, kRun, kAttack}) {
        a.anim->AddClip(clip(c, 1.0f));
    }
    // Clamped at its end instead of stopping, so this one-second clip still counts as playing when
    // a test looks ten seconds after the death.
    a.anim->AddClip(clip(kDie, 1.0f, engine::WrapMode::ClampForever));
    return a;
}

// Works for any script with these five fields. The clips must already be in the Animation, since
// they are fetched from it by name.
template <class T> void giveClips(T& s, const Animal& a) {
    s.model = *a.model;
    s.walkAnim = a.anim->GetClip(kWalk);
    s.idleAnim = a.anim->GetClip(kIdle);
    s.runAnim = a.anim->GetClip(kRun);
    s.dieAnim = a.anim->GetClip(kDie);
}

struct Goat {
    Animal a;
    GameObject* destination = nullptr;
    game::GoatScript* script = nullptr;
};

// The destination is an object of its own, so a test can place it on the goat's own spot to make
// the goat stand still.
Goat makeGoat(engine::World& w, glm::vec3 at, glm::vec3 destination) {
    Goat g{makeAnimal(w, "Goat", at)};
    engine::World::BuildScope scope(w);
    g.destination = &w.CreateGameObject("GoatDestination");
    g.destination->transform().SetPosition(destination);
    g.script = &g.a.root->AddComponent<game::GoatScript>();
    giveClips(*g.script, g.a);
    g.script->position1 = *g.destination;
    return g;
}

struct Wolf {
    Animal a;
    game::WolfScript* script = nullptr;
};

// For the wolf, position1 is the prey's root, not a place to walk to. The attack clip is set here
// because giveClips binds only what both scripts have.
Wolf makeWolf(engine::World& w, glm::vec3 at, GameObject& goat) {
    Wolf f{makeAnimal(w, "Wolf", at)};
    engine::World::BuildScope scope(w);
    f.script = &f.a.root->AddComponent<game::WolfScript>();
    giveClips(*f.script, f.a);
    f.script->attackAnim = f.a.anim->GetClip(kAttack);
    f.script->position1 = goat;
    return f;
}

// ---- the steering both share ----

struct WandererCase {
    const char* name;
    bool wolf;
    // Speeds are in units per second.
    float walkSpeed;
    float runSpeed;
    // Seconds of walking before the switch to running.
    float runAfter;
};

// These numbers are not handed to the scripts. They state what the scripts do with their own
// settings, so a change of speed or delay there must be repeated here.
const WandererCase kWanderers[] = {
    {"Goat", false, 1.5f, 3.0f, 8.0f},
    {"Wolf", true, 2.0f, 5.0f, 7.5f},
};

// GoogleTest finds this overload by its name and prints the animal's name for a failing case
// instead of raw bytes.
void PrintTo(const WandererCase& c, std::ostream* os) {
    *os << c.name;
}

class WandererSteering : public ::testing::TestWithParam<WandererCase> {
protected:
    // The animal at the origin facing +z, heading for a point far off; for the wolf the point is a goat that
    // stands still (its destination is where it stands).
    Animal Make(glm::vec3 target) {
        if (GetParam().wolf) {
            Goat g = makeGoat(world, target, target);
            return makeWolf(world, {0, 0, 0}, *g.a.root).a;
        }
        return makeGoat(world, {0, 0, 0}, target).a;
    }
    TestWorld world{kStep};
};

TEST_P(WandererSteering, TurnsGraduallyAndCurvesOntoItsTarget) {
    const Animal a = Make({200.0f, 0.0f, 0.0f});
    world.step(1);
    // 9 x 1/60 of the way round from +z to +x.
    EXPECT_NEAR(a.heading(), 90.0f * 9.0f / 60.0f, 1.0f);
    // If each frame closes 0.15 of the angle still open, 0.85^6 = 0.38 of the 90 degrees is left
    // after six frames, a heading of about 56. The wide limits only ask that the turn is under
    // way.
    world.step(5);
    EXPECT_GT(a.heading(), 30.0f);
    EXPECT_LT(a.heading(), 85.0f);
    world.RunFor(1.0);
    EXPECT_NEAR(a.heading(), 90.0f, 0.5f);
    // It set off along its facing before it had turned: the path bends to the right.
    EXPECT_GT(a.position().z, 0.02f);
    // An animal that snapped round to its target would stay at z = 0. The lower limit of 0.02 is
    // less than one walking frame of the goat, 1.5 / 60 = 0.025.
    EXPECT_LT(a.position().z, 1.0f);
    // The turn is about the vertical axis alone: no pitch, no roll, and no change of height.
    EXPECT_NEAR(a.model->transform().EulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(a.model->transform().EulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(a.position().y, 0.0f, 1e-4f);
}

TEST_P(WandererSteering, WalksAtWalkSpeedThenRunsAfterTheDelay) {
    const WandererCase& c = GetParam();
    // Straight ahead, so no turn shortens the distance, and far enough that neither animal
    // arrives: the wolf covers about 15 units walking and 5.5 running.
    const Animal a = Make({0.0f, 0.0f, 200.0f});
    world.RunFor(2.0);
    EXPECT_NEAR(a.position().z, 2.0f * c.walkSpeed, 0.05f) << "every frame's move counts";
    EXPECT_TRUE(a.anim->IsPlaying(kWalk));
    // Goes on to 0.1 s past the switch (8.1 s for the goat, 7.6 s for the wolf), so the second
    // measured next holds running only.
    world.RunFor(c.runAfter - 2.0 + 0.1);
    const float z = a.position().z;
    world.RunFor(1.0);
    EXPECT_NEAR(a.position().z - z, c.runSpeed, 0.05f);
    EXPECT_TRUE(a.anim->IsPlaying(kRun));
    EXPECT_FALSE(a.anim->IsPlaying(kWalk));
}

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Both, WandererSteering, ::testing::ValuesIn(kWanderers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the goat ----

class GoatTest : public ::testing::Test {
protected:
    TestWorld world{kStep};
};

TEST_F(GoatTest, ArrivingBeforeTheRunSwitchItStaysIdle) {
    Goat g = makeGoat(world, {0, 0, 0}, {0, 0, 3});
    world.RunFor(2.0);
    // Coming within 1 unit means walking 2 of the 3 units, which takes 1.33 s at 1.5 units per
    // second, so 2 s are enough.
    EXPECT_LE(glm::distance(g.a.position(), g.destination->transform().position()), 1.0f);
    EXPECT_TRUE(g.a.anim->IsPlaying(kIdle));
    const glm::vec3 held = g.a.position();
    world.RunFor(10.0);
    EXPECT_EQ(g.a.position(), held) << "the run switch at 8 s does not move it on";
    EXPECT_TRUE(g.a.anim->IsPlaying(kIdle));
}

// A wolf within reach at its first frame kills the goat at once; the goat, updated before it, starts its
// death in its own next step, once, and stays.
TEST_F(GoatTest, AWolfWithinReachKillsItOnceAndItStaysDead) {
    Goat g = makeGoat(world, {0, 0, 0}, {0, 0, 50});
    // Four units behind is inside the wolf's reach of 5, and the goat's first step away adds only
    // 0.025.
    Wolf f = makeWolf(world, {0, 0, -4}, *g.a.root);
    world.step(1);
    EXPECT_TRUE(g.script->isHit);
    // This depends on the goat being created first: its update in this frame had already run when
    // the wolf set isHit.
    EXPECT_FALSE(g.script->dead());
    EXPECT_TRUE(f.a.anim->IsPlaying(kAttack));
    world.step(1);
    EXPECT_TRUE(g.script->dead());
    EXPECT_TRUE(g.a.anim->IsPlaying(kDie));
    const glm::vec3 fell = g.a.position();
    world.RunFor(0.5);
    // A clip restarted on each frame would stay near time 0 here.
    const float dieTime = g.a.anim->state(kDie)->time;
    EXPECT_NEAR(dieTime, 0.5f, 0.05f) << "the death clip is not started again";
    world.RunFor(10.0);
    EXPECT_EQ(g.a.position(), fell);
    EXPECT_TRUE(g.a.anim->IsPlaying(kDie));
    EXPECT_TRUE(g.a.root->Alive());
}

// ---- the wolf ----

class WolfTest : public ::testing::Test {
protected:
    TestWorld world{kStep};
};

TEST_F(WolfTest, StopsFiveUnitsOffAndKillsTheGoat) {
    Goat g = makeGoat(world, {0, 0, 20}, {0, 0, 20});
    Wolf f = makeWolf(world, {0, 0, 0}, *g.a.root);
    world.RunFor(12.0);
    const float d = glm::distance(f.a.position(), g.a.position());
    EXPECT_LE(d, 5.0f);
    // The wolf may overshoot by one frame at most, 5 / 60 = 0.083 units at run speed, so it stops
    // no nearer than about 4.92. Run speed is the right bound because the 15 units to walk take
    // 7.5 s, just when the run begins.
    EXPECT_GT(d, 5.0f - 5.0f * static_cast<float>(kStep) - 1e-3f);
    EXPECT_TRUE(f.a.anim->IsPlaying(kAttack));
    EXPECT_TRUE(g.script->dead());
    EXPECT_TRUE(world.log().contains("distance: "));
    const glm::vec3 held = f.a.position();
    world.RunFor(1.0);
    EXPECT_EQ(f.a.position(), held);
}

TEST_F(WolfTest, ShotWhileAttackingItDiesAndItsModelGoesThreeSecondsLater) {
    Goat g = makeGoat(world, {0, 0, 0}, {0, 0, 0});
    Wolf f = makeWolf(world, {0, 0, -3}, *g.a.root);
    world.RunFor(1.0);
    ASSERT_TRUE(g.script->dead());
    // Sets the same flag the wolf sets on a goat, so no bullet is needed.
    f.script->isHit = true;
    world.step(1);
    EXPECT_TRUE(f.script->dead());
    EXPECT_TRUE(f.a.anim->IsPlaying(kDie));
    // Taken while the model still exists; the reference can be asked afterwards whether its object
    // is alive.
    const engine::Ref<engine::GameObject> model(*f.a.model);
    world.RunFor(2.9);
    EXPECT_TRUE(model.Alive());
    world.RunFor(0.2);
    EXPECT_FALSE(model.Alive());
    EXPECT_TRUE(f.a.root->Alive());
    // The frames after its model has gone pass without errors, and the goat stays dead.
    world.RunFor(2.0);
    EXPECT_TRUE(g.script->dead());
    EXPECT_EQ(world.ErrorCount(), 0);
}

// A scene that left out a part: the animal stands still, the log says so once, and nothing fails.
TEST(WandererParts, AMissingPartIsSaidOnceAndTheAnimalStands) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get all they may change as
        // arguments.
        void (*spoil)(engine::World&, Goat&, Wolf&);
        const char* line;
    };
    const Case cases[] = {
        {"goat without destination", [](engine::World&, Goat& g, Wolf&) { g.script->position1.Reset(); },
         "GoatScript on 'Goat': no destination (position1)"},
        {"goat without body",
         [](engine::World& w, Goat& g, Wolf&) { w.Destroy(*g.a.root->GetComponent<engine::Rigidbody>()); },
         "GoatScript on 'Goat': no Rigidbody on the animal"},
        {"wolf without goat", [](engine::World&, Goat&, Wolf& f) { f.script->position1.Reset(); },
         "WolfScript on 'Wolf': no goat to hunt (position1)"},
        {"wolf without model", [](engine::World&, Goat&, Wolf& f) { f.script->model.Reset(); },
         "WolfScript on 'Wolf': no model"},
        {"wolf hunting a rock",
         [](engine::World& w, Goat&, Wolf& f) {
             // The rock is 3 units away, within attack reach, so the wolf comes to the point of
             // needing a GoatScript at once.
             GameObject& rock = w.CreateGameObject("Rock");
             rock.transform().SetPosition({0, 0, 3});
             f.script->position1 = rock;
         },
         "WolfScript on 'Wolf': no GoatScript on its goat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the log and error counts start from nothing.
        TestWorld world{kStep};
        Goat g = makeGoat(world, {0, 0, 30}, {0, 0, 60});
        Wolf f = makeWolf(world, {0, 0, 0}, *g.a.root);
        const glm::vec3 goatAt = g.a.position();
        c.spoil(world, g, f);
        world.RunFor(3.0);
        EXPECT_EQ(world.log().Count(c.line), 1);
        EXPECT_EQ(world.ErrorCount(), 0);
        // Holds in the goat cases too, where the wolf is intact: in 3 s it walks 6 of the 30
        // units.
        EXPECT_FALSE(g.script->dead());
        // The first letter of the expected line tells whose part is missing. In the wolf cases the
        // goat is whole and walks on, so only a spoiled goat must hold its place.
        if (c.line[0] == 'G') {
            EXPECT_EQ(g.a.position(), goatAt);
        }
    }
}

} // namespace
} // namespace hg::test
