#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/menu/idles/MainMenuIdle.h"

#include <glm/geometric.hpp>

#include <ostream>

namespace hg::test {
namespace {

using engine::GameObject;

constexpr double kStep = 0.02;
constexpr const char* kCall = "call";

// One member as the menu scene adds it: the component with its own call and interval fields filled.
struct IdleMember {
    const game::MenuIdleKind* kind;
    game::MainMenuIdle& (*add)(GameObject&, engine::ClipRef call, float interval);
};

template <class T, auto Sound, auto Interval>
game::MainMenuIdle& addIdle(GameObject& g, engine::ClipRef call, float interval) {
    T& c = g.AddComponent<T>();
    c.*Sound = std::move(call);
    c.*Interval = interval;
    return c;
}

const IdleMember kMembers[] = {
    {&game::idle::Goat,
     &addIdle<game::MainMenuGoat, &game::MainMenuGoat::goatSound, &game::MainMenuGoat::baaAfterSeconds>},
    {&game::idle::Sheep,
     &addIdle<game::MainMenuSheep, &game::MainMenuSheep::sheepSound, &game::MainMenuSheep::baaAfterSeconds>},
    {&game::idle::Stag,
     &addIdle<game::MainMenuStag, &game::MainMenuStag::stagSound, &game::MainMenuStag::soundAfterSeconds>},
    {&game::idle::Zebra, &addIdle<game::MainmenueZebra, &game::MainmenueZebra::zebraaSound,
                                  &game::MainmenueZebra::baaAfterSeconds>},
    {&game::idle::Cow,
     &addIdle<game::cowMainmenu, &game::cowMainmenu::goatSound, &game::cowMainmenu::baaAfterSeconds>},
};

void PrintTo(const IdleMember& m, std::ostream* os) {
    *os << m.kind->className;
}

class MainMenuIdleTest : public ::testing::TestWithParam<IdleMember> {
protected:
    // The animal at `at` with its waypoints; its "walk" clip plays once, so only a request in every frame
    // keeps it going.
    game::MainMenuIdle& Make(glm::vec3 at, const std::vector<glm::vec3>& route, float interval = 12.0f) {
        engine::World::BuildScope scope(world);
        obj = &world.CreateGameObject("Animal");
        obj->transform().SetPosition(at);
        obj->AddComponent<engine::AudioSource>();
        anim = &obj->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->AddClip(engine::AnimationClip::Make("walk", 0.5f, engine::WrapMode::Once, {}));
        idle = &GetParam().add(*obj, engine::AudioClip::Tone(kCall, 300, 0.3f), interval);
        for (const glm::vec3& p : route) {
            GameObject& wp = world.CreateGameObject("Waypoint");
            wp.transform().SetPosition(p);
            idle->targets.emplace_back(wp);
        }
        return *idle;
    }
    glm::vec3 position() const { return obj->transform().position(); }
    // The calls started since record `from`.
    std::vector<double> CallTimes(std::size_t from = 0) {
        std::vector<double> out;
        const auto& records = world.service<engine::AudioSystem>().Played();
        for (std::size_t i = from; i < records.size(); ++i) {
            const engine::PlayRecord& r = records[i];
            if (r.clip == kCall) {
                EXPECT_TRUE(r.oneShot);
                EXPECT_FLOAT_EQ(r.volume, 0.7f);
                out.push_back(r.time);
            }
        }
        return out;
    }

    TestWorld world{kStep};
    GameObject* obj = nullptr;
    engine::Animation* anim = nullptr;
    game::MainMenuIdle* idle = nullptr;
};

// Two waypoints 10 apart: from the first it heads for the second, about 6 s of walking to within 1 unit,
// turns there and heads back; "walk" is asked for all the way.
TEST_P(MainMenuIdleTest, WalksBetweenTwoWaypointsAndTurnsWithinOneUnit) {
    Make({0, 0, 0}, {{0, 0, 0}, {0, 0, 10}});
    world.step(1);
    EXPECT_EQ(idle->Waypoint(), 1) << "it starts on the first waypoint";
    world.RunFor(5.9);
    EXPECT_EQ(idle->Waypoint(), 1);
    EXPECT_NEAR(position().z, 1.5f * 5.9f, 0.05f);
    EXPECT_GT(obj->transform().Forward().z, 0.99f);
    while (idle->Waypoint() == 1 && world.time().time < 7.0) {
        world.step(1);
    }
    EXPECT_NEAR(world.time().time, 6.0 + kStep, 1.5 * kStep);
    EXPECT_GE(position().z, 9.0f - 1e-4f);
    EXPECT_LT(position().z, 9.0f + 1.5f * static_cast<float>(kStep));
    world.RunFor(0.1);
    EXPECT_LT(obj->transform().Forward().z, -0.99f) << "heading back";
    EXPECT_NEAR(position().z, 9.0f - 1.5f * 0.1f, 0.05f);
    EXPECT_TRUE(anim->IsPlaying("walk"));
}

// A single waypoint above the start: the straight line includes the height, it never steps past the point,
// and once there it stays within 1 unit, facing the point and walking on.
TEST_P(MainMenuIdleTest, ASingleWaypointIsReachedAlongTheStraightLineAndKept) {
    const glm::vec3 point{3, 4, 0};
    Make({0, 0, 0}, {point});
    world.RunFor(1.0);
    const glm::vec3 p = position();
    EXPECT_NEAR(glm::length(p), 1.5f, 0.05f);
    EXPECT_NEAR(p.y / p.x, 4.0f / 3.0f, 1e-3f);
    world.RunFor(4.0);
    for (int i = 0; i < 100; ++i) {
        world.step(1);
        ASSERT_LE(glm::distance(position(), point), 1.0f);
        EXPECT_GT(glm::dot(obj->transform().Forward(), glm::normalize(point - position())), 0.999f);
    }
    EXPECT_TRUE(anim->IsPlaying("walk"));
}

TEST_P(MainMenuIdleTest, CallsOneIntervalAfterTheStartThenEveryInterval) {
    struct Case {
        float interval;
        std::vector<double> expected;
    };
    for (const Case& c :
         {Case{12.0f, {12.0, 24.0, 36.0}}, Case{5.0f, {5.0, 10.0, 15.0, 20.0, 25.0, 30.0, 35.0}}}) {
        SCOPED_TRACE(c.interval);
        const std::size_t from = world.service<engine::AudioSystem>().Played().size();
        Make({0, 0, 0}, {{0, 0, 5}}, c.interval);
        const double t0 = world.time().time;
        world.RunFor(36.5);
        std::vector<double> got = CallTimes(from);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i] - t0, c.expected[i], 2 * kStep);
        }
        world.Destroy(*obj);
        world.step(1);
    }
}

// What the scene may leave out: the animal still plays "walk", stands or skips, says so once, and nothing
// fails.
TEST_P(MainMenuIdleTest, AnEmptyOrBrokenRouteIsSaidOnce) {
    Make({0, 0, 0}, {});
    world.RunFor(1.0);
    EXPECT_EQ(position(), glm::vec3(0.0f));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_EQ(world.log().Count(std::string(GetParam().kind->className) + " on 'Animal': no waypoints"), 1);

    GameObject& gone = world.CreateGameObject("Lost");
    GameObject& kept = world.CreateGameObject("Kept");
    kept.transform().SetPosition({0, 0, 5});
    std::vector<engine::Ref<GameObject>> route{gone, kept};
    world.Destroy(gone);
    world.step(1);
    idle->targets = route;
    world.RunFor(2.0);
    EXPECT_NEAR(position().z, 3.0f - 1.5f * static_cast<float>(kStep), 0.05f);
    EXPECT_EQ(
        world.log().Count(std::string(GetParam().kind->className) + " on 'Animal': a waypoint is missing"),
        1);
    EXPECT_EQ(world.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Members, MainMenuIdleTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.kind->className); });

} // namespace
} // namespace hg::test
