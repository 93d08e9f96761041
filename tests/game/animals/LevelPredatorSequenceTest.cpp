#include "game/animals/AnimalScene.h"
#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/animals/LevelPredatorSequence.h"

#include <optional>

namespace hg::test {
namespace {

using engine::GameObject;
using game::SequenceStep;

constexpr double kStep = 0.05;
constexpr const char* kBiteSound = "biteSound";

// One member as a level scene adds it: the component with its two sound fields filled.
struct SequenceMember {
    const game::SequenceKind* kind;
    game::LevelPredatorSequence& (*add)(GameObject&, engine::ClipRef roar, engine::ClipRef bite);
};

template <class T, auto Roar, auto Bite>
game::LevelPredatorSequence& addSequence(GameObject& g, engine::ClipRef roar, engine::ClipRef bite) {
    T& c = g.AddComponent<T>();
    c.*Roar = std::move(roar);
    c.*Bite = std::move(bite);
    return c;
}

const SequenceMember kMembers[] = {
    {&game::sequence::Bear,
     &addSequence<game::LevelBear, &game::LevelBear::roarSound, &game::LevelBear::biteSound>},
    {&game::sequence::Lion,
     &addSequence<game::LevelLion, &game::LevelLion::roarSound, &game::LevelLion::biteSound>},
    {&game::sequence::Wolf,
     &addSequence<game::LevelWolf, &game::LevelWolf::howlSound, &game::LevelWolf::biteSound>},
};

void PrintTo(const SequenceMember& m, std::ostream* os) {
    *os << m.kind->className;
}

std::string memberName(const ::testing::TestParamInfo<SequenceMember>& info) {
    return std::string(info.param.kind->className);
}

const char* expectedSound(SequenceStep::Sound s) {
    switch (s) {
    case SequenceStep::Sound::Roar:
        return kRoarSound;
    case SequenceStep::Sound::Bite:
        return kBiteSound;
    default:
        return "";
    }
}

// A clip of the member's that starts, and the looped sound heard from then until the next one starts.
struct Shown {
    double at;
    std::string clip;
    std::vector<std::string> sounds; // each distinct sound state of the step, in order
};

class LevelPredatorSequenceTest : public ::testing::TestWithParam<SequenceMember> {
protected:
    void SetUp() override { build(true); }

    void build(bool withAudio) {
        engine::World::BuildScope scope(world);
        obj = &world.CreateGameObject("Performer");
        if (withAudio) {
            audio = &obj->AddComponent<engine::AudioSource>();
        }
        anim = &obj->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        // Every clip loops and is shorter than a step, except where a step makes it play once.
        for (const SequenceStep& s : GetParam().kind->steps) {
            anim->AddClip(clip(std::string(s.clip).c_str(), 1.0f, engine::WrapMode::Loop));
        }
        seq = &GetParam().add(*obj, engine::AudioClip::Tone(kRoarSound, 100, 0.5f),
                              engine::AudioClip::Tone(kBiteSound, 200, 0.5f));
        // The scene's value gives way to the 5 seconds of each activation.
        seq->duration = 1.0f;
    }

    std::string PlayingClip() const {
        for (const SequenceStep& s : GetParam().kind->steps) {
            if (anim->IsPlaying(s.clip)) {
                return std::string(s.clip);
            }
        }
        return {};
    }
    std::string SoundState() const {
        const auto* a = obj->GetComponent<engine::AudioSource>();
        return a && a->isPlaying() && a->clip && a->loop ? a->clip->name() : std::string();
    }

    // Every clip start over `seconds`, with the sound through its step.
    std::vector<Shown> watch(double seconds) {
        std::vector<Shown> out;
        std::string last;
        const double end = world.time().time + seconds;
        while (world.time().time + 1e-9 < end) {
            world.step(1);
            const std::string now = PlayingClip();
            if (!now.empty() && now != last) {
                out.push_back({world.time().time, now, {}});
            }
            if (!now.empty()) {
                last = now;
            }
            if (!out.empty() && (out.back().sounds.empty() || out.back().sounds.back() != SoundState())) {
                out.back().sounds.push_back(SoundState());
            }
        }
        return out;
    }

    // The steps from the first, the first `firstWait` seconds after `from`, then one every 5 seconds.
    void ExpectCycle(const std::vector<Shown>& shown, double from, std::size_t count) {
        const game::SequenceKind& k = *GetParam().kind;
        ASSERT_GE(shown.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const SequenceStep& step = k.steps[i % k.steps.size()];
            SCOPED_TRACE(::testing::Message() << "step " << i << " " << step.routine);
            EXPECT_EQ(shown[i].clip, step.clip);
            EXPECT_NEAR(shown[i].at, from + k.firstWait + 5.0 * static_cast<double>(i), 2 * kStep);
            // One sound state for the whole step: a looped roar or bite sounds until the next step.
            EXPECT_EQ(shown[i].sounds, std::vector<std::string>{expectedSound(step.sound)});
        }
    }

    TestWorld world{kStep};
    GameObject* obj = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::Animation* anim = nullptr;
    game::LevelPredatorSequence* seq = nullptr;
};

TEST_P(LevelPredatorSequenceTest, StepsRunInOrderEveryFiveSecondsAndRoundAgain) {
    const game::SequenceKind& k = *GetParam().kind;
    const double cycle = 5.0 * static_cast<double>(k.steps.size());
    const std::vector<Shown> shown = watch(k.firstWait + 2.0 * cycle + 1.0);
    ExpectCycle(shown, 0.0, 2 * k.steps.size() + 1);
    EXPECT_FLOAT_EQ(seq->duration, 5.0f);
    EXPECT_EQ(k.steps.size(), k.className == "LevelBear" ? 7u : 3u);
}

TEST_P(LevelPredatorSequenceTest, BearKeepsItsScenePoseFiveSecondsTheOthersStartAtOnce) {
    world.step(1);
    const bool bear = GetParam().kind->className == "LevelBear";
    EXPECT_EQ(PlayingClip(), bear ? "" : std::string(GetParam().kind->steps[0].clip));
    world.RunFor(4.8);
    EXPECT_EQ(PlayingClip().empty(), bear);
    EXPECT_TRUE(played(world, kRoarSound).empty());
}

TEST_P(LevelPredatorSequenceTest, PostureChangesPlayOnceTheOtherClipsKeepTheirWrap) {
    const game::SequenceKind& k = *GetParam().kind;
    world.RunFor(k.firstWait + 5.0 * static_cast<double>(k.steps.size()) + 0.5);
    for (const SequenceStep& s : k.steps) {
        SCOPED_TRACE(std::string(s.clip));
        EXPECT_EQ(anim->state(s.clip)->wrapMode, s.once ? engine::WrapMode::Once : engine::WrapMode::Loop);
    }
}

// Halfway through the fourth step (the bear's two-legged bite) the performer goes off for a while, by its
// object or by the component alone; on again, the chain starts afresh from its first step, and the old one
// never comes back.
TEST_P(LevelPredatorSequenceTest, SwitchingOffEndsTheChainAndSwitchingOnStartsItAfresh) {
    const game::SequenceKind& k = *GetParam().kind;
    struct Switch {
        const char* name;
        void (*set)(GameObject&, game::LevelPredatorSequence&, bool on);
        bool silenced; // the object's audio source goes off with it
    };
    const Switch switches[] = {
        {"object", [](GameObject& g, game::LevelPredatorSequence&, bool on) { g.SetActive(on); }, true},
        {"component", [](GameObject&, game::LevelPredatorSequence& c, bool on) { c.SetEnabled(on); }, false},
    };
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.name);
        world.RunFor(k.firstWait + 5.0 * 3 + 2.5);
        sw.set(*obj, *seq, false);
        EXPECT_EQ(seq->RunningRoutines(), 0);
        const std::size_t soundsBefore = world.service<engine::AudioSystem>().Played().size();
        const std::string clipBefore = PlayingClip();
        world.RunFor(12.0);
        EXPECT_EQ(world.service<engine::AudioSystem>().Played().size(), soundsBefore);
        EXPECT_EQ(PlayingClip(), clipBefore) << "no step while off";
        if (sw.silenced) {
            EXPECT_EQ(SoundState(), "");
        }

        // So that the new chain's first clip shows as a start even where it is the one the old chain left on.
        anim->Stop();
        sw.set(*obj, *seq, true);
        const double back = world.time().time;
        const std::vector<Shown> shown = watch(k.firstWait + 5.0 * static_cast<double>(k.steps.size()) + 1.0);
        ExpectCycle(shown, back, k.steps.size() + 1);
        EXPECT_EQ(seq->RunningRoutines(), 1) << "one chain only";
    }
}

// The scene left out the audio source: said once, and the clips go on.
TEST_P(LevelPredatorSequenceTest, WithoutAnAudioSourceTheClipsStillRun) {
    world.Destroy(*obj);
    world.step(1);
    build(false);
    const game::SequenceKind& k = *GetParam().kind;
    const std::vector<Shown> shown = watch(k.firstWait + 5.0 * static_cast<double>(k.steps.size() - 1) + 1.0);
    ASSERT_EQ(shown.size(), k.steps.size());
    for (std::size_t i = 0; i < k.steps.size(); ++i) {
        EXPECT_EQ(shown[i].clip, k.steps[i].clip);
    }
    EXPECT_EQ(world.log().Count("no AudioSource on the animal"), 1);
}

INSTANTIATE_TEST_SUITE_P(Members, LevelPredatorSequenceTest, ::testing::ValuesIn(kMembers), memberName);

} // namespace
} // namespace hg::test
