/*
 * Checks how a world loads scenes from its build list: by name or index, in one go or spread over
 * frames, and with objects kept across loads. The rig registers three scenes whose builders count
 * their runs, and a journal collects the callbacks of the probe on each scene's root. A load call
 * only records the request, so the tests step the world before they look at its objects, the
 * active scene and the journal.
 */
#include "CoreProbe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::AsyncOperation;
using hg::engine::GameObject;
using hg::engine::Ref;
using hg::engine::Scenes;
using hg::engine::World;
using hg::test::addProbe;
using hg::test::Journal;
using hg::test::Probe;
using hg::test::TestWorld;

// A build list of three scenes, each one root named after the scene with a child; the journal sees them wake.
struct SceneRig {
    TestWorld w;
    Journal j;
    int builds = 0;
    SceneRig() {
        for (const char* name : {"Consent", "MainMenu", "Level1"}) {
            // The builder runs later, when a load takes effect, so it keeps its own copy of the
            // name. It also holds a pointer to this rig, which therefore must not be copied or
            // moved.
            w.scenes().AddScene(name, [this, n = std::string(name)](World& world) {
                ++builds;
                auto& root = world.CreateGameObject(n);
                // Only the root gets a probe; the child shows up in the object list but not in the
                // journal.
                addProbe(root, j, n);
                world.CreateGameObject(n + "/child", &root.transform());
            });
        }
    }
    // Lists the names in the world's own order, so a test can compare its whole content, order
    // included, in one step.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& g : w.Objects()) {
            out.push_back(g->name);
        }
        return out;
    }
};

TEST(SceneManager, BuildListGivesIndices) {
    SceneRig x;
    EXPECT_EQ(x.w.scenes().SceneCount(), 3);
    EXPECT_EQ(x.w.scenes().BuildIndexOf("MainMenu"), 1);
    // Names are matched with their case, and -1 stands for not found.
    EXPECT_EQ(x.w.scenes().BuildIndexOf("mainmenu"), -1);
    EXPECT_EQ(x.w.scenes().NameOf(2), "Level1");
}

TEST(SceneManager, LoadByNameOrIndexTakesEffectAtTheEndOfTheFrame) {
    SceneRig x;
    ASSERT_TRUE(x.w.scenes().LoadScene("MainMenu"));
    EXPECT_EQ(x.builds, 0) << "nothing happens inside the call";
    EXPECT_TRUE(x.w.scenes().LoadPending());
    x.w.step(1);
    EXPECT_EQ(x.Names(), (std::vector<std::string>{"MainMenu", "MainMenu/child"}));
    EXPECT_EQ(x.w.scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(x.w.scenes().ActiveSceneIndex(), 1);
    // There is no Start yet: the scene was built at the end of the frame, so its Start has to wait
    // for the next one.
    EXPECT_EQ(x.j.lines, (std::vector<std::string>{"MainMenu.Awake", "MainMenu.OnEnable"}));

    // The next load destroys this object. A Ref can still be asked afterwards whether it is alive,
    // which a plain pointer cannot.
    Ref<GameObject> menu(*x.w.Find("MainMenu"));
    // A load asked for during a frame happens after that frame's Update and LateUpdate.
    x.w.Find("MainMenu")->GetComponent<Probe>()->hooks["Update"] = [](Probe&) { Scenes::LoadScene(2); };
    x.w.step(1);
    EXPECT_FALSE(menu.Alive());
    EXPECT_EQ(x.Names(), (std::vector<std::string>{"Level1", "Level1/child"}));
    EXPECT_EQ(Scenes::ActiveSceneName(), "Level1");
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 2);
    // The last seven lines cover the switch. The old scene first finishes its frame, OnGUI
    // included, then it is disabled and destroyed, and only after that does the new root wake.
    const std::vector<std::string> tail(x.j.lines.end() - 7, x.j.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"MainMenu.Update", "MainMenu.LateUpdate", "MainMenu.OnGUI",
                                              "MainMenu.OnDisable", "MainMenu.OnDestroy", "Level1.Awake",
                                              "Level1.OnEnable"}));
    x.w.step(1);
    EXPECT_EQ(x.j.Count("Level1.Start"), 1);
}

// An empty scene name makes the case load by index; with a name given, index is not used.
struct BadLoadCase {
    const char* name;
    std::string scene;
    int index;
};

class SceneManagerBadLoad : public testing::TestWithParam<BadLoadCase> {};

// Asks for the same bad scene twice, once directly and once asynchronously. Both must be refused
// within the call, with false and a null operation, and the running scene must stay as it is.
TEST_P(SceneManagerBadLoad, LogsAndLoadsNothing) {
    const auto& c = GetParam();
    SceneRig x;
    x.w.scenes().LoadScene(0);
    x.w.step(1);
    const bool ok = c.scene.empty() ? x.w.scenes().LoadScene(c.index) : x.w.scenes().LoadScene(c.scene);
    const auto op =
        c.scene.empty() ? x.w.scenes().LoadSceneAsync(c.index) : x.w.scenes().LoadSceneAsync(c.scene);
    EXPECT_FALSE(ok);
    EXPECT_EQ(op, nullptr);
    EXPECT_FALSE(x.w.scenes().LoadPending());
    x.w.step(10);
    // The one build is that of Consent, loaded at the start of the test.
    EXPECT_EQ(x.builds, 1);
    EXPECT_EQ(x.w.scenes().ActiveSceneName(), "Consent");
    // One line for each of the two refused calls.
    EXPECT_EQ(x.w.log().Count("couldn't be loaded"), 2);
}

// Three scenes have the indices 0 to 2, so 3 is the first one past the end.
INSTANTIATE_TEST_SUITE_P(Cases, SceneManagerBadLoad,
                         testing::Values(BadLoadCase{"UnknownName", "Level9", 0},
                                         BadLoadCase{"WrongCase", "mainmenu", 0},
                                         BadLoadCase{"IndexPastTheEnd", "", 3},
                                         BadLoadCase{"NegativeIndex", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneManager, AsyncLoadRaisesProgressOverFramesThenSwitches) {
    SceneRig x;
    x.w.scenes().LoadScene("MainMenu");
    x.w.step(1);
    // With 5 here the old scene is still active after four steps, and the fifth replaces it.
    x.w.scenes().asyncFrames = 5;
    const std::shared_ptr<AsyncOperation> op = x.w.scenes().LoadSceneAsync("Level1");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    float last = op->progress();
    int frames = 0;
    // The limit of 100 ends the loop if the load never finishes, so the test fails instead of
    // hanging.
    while (!op->IsDone() && frames < 100) {
        EXPECT_EQ(x.w.scenes().ActiveSceneName(), "MainMenu") << "the old scene runs while the new one loads";
        x.w.step(1);
        ++frames;
        EXPECT_GT(op->progress(), last);
        last = op->progress();
    }
    EXPECT_EQ(frames, 5);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(x.w.scenes().ActiveSceneName(), "Level1");
    // MainMenu and Level1, built once each.
    EXPECT_EQ(x.builds, 2);
}

TEST(SceneManager, AsyncLoadWithPreparationStepsRunsOnePerFrameAndReportsThem) {
    SceneRig x;
    std::vector<int> ran;
    // The new list takes the place of the rig's three scenes. Its MainMenu does not count builds,
    // so from here on x.builds is about Level2 alone.
    x.w.scenes().SetBuildList([&] {
        std::vector<hg::engine::SceneEntry> list{
            {"MainMenu", [](World& world) { world.CreateGameObject("MainMenu"); }},
            {"Level2", [&x](World& world) {
                 ++x.builds;
                 world.CreateGameObject("Level2");
             }}};
        // Returns the work as separate functions and does none of it, which is what allows the
        // load to run one step per frame.
        list[1].prepare = [&ran] {
            std::vector<std::function<void()>> steps;
            for (int i = 0; i < 4; ++i) {
                // The index is captured by value because the loop variable no longer exists when
                // the step runs.
                steps.push_back([&ran, i] { ran.push_back(i); });
            }
            return steps;
        };
        return list;
    }());
    x.w.scenes().LoadScene("MainMenu");
    x.w.step(1);
    const auto op = x.w.scenes().LoadSceneAsync("Level2");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(ran.empty()) << "the steps run at the ends of frames, not inside the call";
    for (int frame = 1; frame <= 4; ++frame) {
        x.w.step(1);
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(frame));
        // The steps share the first 0.9 of the progress evenly: 0.225, 0.45, 0.675 and 0.9. The
        // last tenth comes with the build, one frame later.
        EXPECT_FLOAT_EQ(op->progress(), 0.9f * static_cast<float>(frame) / 4.0f);
        EXPECT_EQ(x.w.scenes().ActiveSceneName(), "MainMenu");
        EXPECT_EQ(x.builds, 0) << "the scene is built a frame after its last step";
    }
    x.w.step(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(x.w.scenes().ActiveSceneName(), "Level2");
    EXPECT_EQ(x.builds, 1);
    // A plain load of the same scene skips the steps.
    x.w.scenes().LoadScene("Level2");
    x.w.step(1);
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(x.builds, 2);
}

TEST(SceneManager, DontDestroyOnLoadKeepsTheWholeTreeAcrossLoads) {
    SceneRig x;
    x.w.scenes().LoadScene("Consent");
    x.w.step(1);
    auto& hub = x.w.CreateGameObject("Hub");
    auto& hubChild = x.w.CreateGameObject("HubChild", &hub.transform());
    Ref<GameObject> hubRef(hub);
    // Keeping a child keeps its root.
    x.w.DontDestroyOnLoad(hubChild);
    // The control for this test: a root made in the same scene but not marked to be kept, which
    // has to go with the first load.
    auto& bystander = x.w.CreateGameObject("Bystander");
    Ref<GameObject> bystanderRef(bystander);
    x.w.scenes().LoadScene("MainMenu");
    x.w.step(1);
    x.w.scenes().LoadScene("Level1");
    x.w.step(1);
    EXPECT_TRUE(hubRef.Alive());
    EXPECT_EQ(hub.transform().ChildCount(), 1);
    EXPECT_FALSE(bystanderRef.Alive());
    // Objects later put under the kept root stay too.
    x.w.CreateGameObject("Late", &hub.transform());
    x.w.scenes().LoadScene("MainMenu");
    x.w.step(1);
    // Nothing is left of Consent or Level1, and the kept tree stands before the objects of the
    // scene just built.
    EXPECT_EQ(x.Names(), (std::vector<std::string>{"Hub", "HubChild", "Late", "MainMenu", "MainMenu/child"}));
}

// Being kept depends on the root an object is under when the load happens. Leaving was below the
// kept Hub when the call was made, but it has since moved under Consent and goes with that scene.
TEST(SceneManager, ObjectMovedOutOfAKeptTreeGoesWithTheScene) {
    SceneRig x;
    x.w.scenes().LoadScene("Consent");
    x.w.step(1);
    auto& hub = x.w.CreateGameObject("Hub");
    auto& leaving = x.w.CreateGameObject("Leaving", &hub.transform());
    x.w.DontDestroyOnLoad(hub);
    Ref<GameObject> leavingRef(leaving);
    leaving.transform().SetParent(&x.w.Find("Consent")->transform());
    x.w.scenes().LoadScene("MainMenu");
    x.w.step(1);
    EXPECT_FALSE(leavingRef.Alive());
}

} // namespace
