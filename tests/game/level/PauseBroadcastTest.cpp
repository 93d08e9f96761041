// The director's pause reaches the animals by message only: those that hear it stop, the goat and the wolf
// go on.
#include "game/animals/AnimalScene.h"
#include "game/level/DirectorFixture.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManagerScript.h"

#include <glm/geometric.hpp>

namespace hg::test {
namespace {

// Exactly one of `prey` and `predator` is set; animal() tests `prey` first and otherwise
// dereferences `predator`.
struct Listener {
    const char* name;
    const game::PreyKind* prey;         // set for a tame animal
    const game::PredatorKind* predator; // set for a wild one
    bool stops;
};

// The names also become the test name suffixes, so they must be unique and made of characters a
// test name allows.
const Listener kListeners[] = {
    {"Stag", &game::prey::Stag, nullptr, true},     {"Sheep", &game::prey::Sheep, nullptr, true},
    {"Cow", &game::prey::Cow, nullptr, true},       {"Zebra", &game::prey::Zebra, nullptr, true},
    {"Goat", &game::prey::Goat, nullptr, false},    {"Bear", nullptr, &game::predator::Bear, true},
    {"Lion", nullptr, &game::predator::Lion, true}, {"Wolf", nullptr, &game::predator::Wolf, false},
};

// Finds the table row by the address of its kind, so `kind` must be the shared object itself and
// not a copy. A kind without a row throws, which fails the test at once.
const PredatorMember& predatorMember(const game::PredatorKind& kind) {
    for (const PredatorMember& m : kPredatorMembers) {
        if (m.kind == &kind) {
            return m;
        }
    }
    throw std::logic_error("no such predator member");
}

class PauseBroadcast : public DirectorFixture, public ::testing::WithParamInterface<Listener> {
protected:
    // The animal under test, walking away from the origin.
    engine::GameObject& animal() {
        const Listener& l = GetParam();
        if (l.prey) {
            return *makePrey(world, preyMember(*l.prey), {.at = {0, 0, 0}, .route = {{0, 0, 50}}}).obj;
        }
        // Stalks a far sheep that never comes near.
        engine::GameObject& bait =
            *makePrey(world, preyMember(game::prey::Sheep), {.at = {0, 0, 80}, .route = {}}).obj;
        // The predator starts at the origin, 80 units from a bait that has no route, so it keeps
        // walking for the whole test.
        return *makePredator(world, predatorMember(*l.predator), bait, {.at = {0, 0, 0}}).obj;
    }
    // Runs the world as a side effect, so calls in a row measure successive stretches of time. The
    // result is the straight distance between start and end, not the length of the path.
    float Moved(engine::GameObject& g, double seconds) {
        const glm::vec3 from = g.transform().position();
        run(seconds);
        return glm::distance(from, g.transform().position());
    }
};

TEST_P(PauseBroadcast, StopsOnlyTheAnimalsThatHearIt) {
    const Listener& l = GetParam();
    StartLevel(0);
    UntilPlay();
    engine::GameObject& g = animal();
    run(0.2);
    // Without this, an animal that never walked would pass the check for standing still during the
    // pause.
    ASSERT_GT(Moved(g, 0.5), 0.1f) << "walks before the pause";

    click(DrawnWithStyle("btnPause")->rect);
    ASSERT_TRUE(lvl.director->isPaused);
    if (l.stops) {
        // Compared with exactly zero: a listening animal may not drift at all, not even by one
        // frame of movement.
        EXPECT_EQ(Moved(g, 0.5), 0.0f);
    } else {
        EXPECT_GT(Moved(g, 0.5), 0.1f);
    }

    click(DrawnWithStyle("btnResume")->rect);
    ASSERT_FALSE(lvl.director->isPaused);
    EXPECT_GT(Moved(g, 0.5), 0.1f) << "walks on after the resume";
}

INSTANTIATE_TEST_SUITE_P(Animals, PauseBroadcast, ::testing::ValuesIn(kListeners),
                         [](const auto& info) { return std::string(info.param.name); });

// The same split between listeners and the others, this time caused by winning the stage and not
// by the pause button.
TEST_F(DirectorFixture, CompletingTheStagePausesTheAnimalsThatHearIt) {
    StartLevel(0);
    UntilPlay();
    for (int i = 0; i < 5; ++i) {
        clearWave();
    }
    // The two are made only after the waves are cleared and walk in opposite directions, so they
    // do not get in each other's way.
    engine::GameObject& stag = *makePrey(world, preyMember(game::prey::Stag), {.route = {{0, 0, 50}}}).obj;
    engine::GameObject& goat = *makePrey(world, preyMember(game::prey::Goat), {.route = {{0, 0, -50}}}).obj;
    // The count is set straight to the quota, so the stage completes without a kill being played.
    lvl.director->kills = lvl.director->MaxKills();
    run(5.1);
    ASSERT_TRUE(lvl.director->LevelComplete());
    // Positions are taken only once the stage is complete, because both animals may walk until
    // then.
    const glm::vec3 stagAt = stag.transform().position();
    const glm::vec3 goatAt = goat.transform().position();
    run(0.5);
    EXPECT_EQ(stag.transform().position(), stagAt);
    EXPECT_NE(goat.transform().position(), goatAt);
    EXPECT_FALSE(lvl.director->isPaused) << "the scene is paused, not the director";
}

} // namespace
} // namespace hg::test
