/*
 * Covers three small scene components: one that hides its object after a time, one that runs
 * listener lists when its object is shown or hidden, and one that opens links by name. Each test
 * has a world of its own and steps it by hand, checking shortly before and after a moment of
 * interest. Where a component's settings must be in place before its first activation, the object
 * is built inside a BuildScope, which holds the activation back until the block ends.
 */
#include "support/TestWorld.h"

#include "engine/app/ApplicationService.h"
#include "engine/app/RecordingLinkOpener.h"
#include "engine/core/GameObject.h"
#include "game/level/EnableDisable.h"
#include "game/level/HyperLinkHandler.h"
#include "game/level/TimeToLive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;

TEST(TimeToLive, HidesItsObjectTheSetTimeAfterEachActivation) {
    TestWorld world{0.1};
    world.MakeCurrent();
    GameObject* made = nullptr;
    {
        // The countdown begins on activation, so `disableAfter` has to be set before this scope
        // ends.
        engine::World::BuildScope scope(world);
        made = &world.CreateGameObject("Hint");
        made->AddComponent<game::TimeToLive>().disableAfter = 2.0f;
    }
    GameObject& hint = *made;
    // The checks at 1.8 s and 2.2 s lie two frames either side of the 2 s limit, which leaves room
    // for rounding of the 0.1 s step.
    world.RunFor(1.8);
    EXPECT_TRUE(hint.activeSelf());
    world.RunFor(0.4);
    EXPECT_FALSE(hint.activeSelf());

    // Shown again, hidden halfway, shown once more: the countdown starts over each time.
    hint.SetActive(true);
    world.RunFor(1.0);
    hint.SetActive(false);
    hint.SetActive(true);
    // Only 1.5 s into the new countdown but 2.5 s after the first one began, so a countdown left
    // over from the first showing would have hidden the object by now.
    world.RunFor(1.5);
    EXPECT_TRUE(hint.activeSelf()) << "the first countdown would have ended by now";
    world.RunFor(0.7);
    EXPECT_FALSE(hint.activeSelf());
}

TEST(TimeToLive, CountsScaledGameTime) {
    TestWorld world{0.1};
    world.MakeCurrent();
    GameObject& hint = world.CreateGameObject("Hint");
    hint.AddComponent<game::TimeToLive>();
    world.time().timeScale = 0.5f;
    world.step(40); // 4 real seconds, 2 of game time
    EXPECT_TRUE(hint.activeSelf());
    world.step(12);
    EXPECT_FALSE(hint.activeSelf());
}

TEST(EnableDisable, RunsItsShownListOnActivationAndItsHiddenListOnDeactivationAndDestruction) {
    TestWorld world;
    world.MakeCurrent();
    std::vector<std::string> calls;
    GameObject* panel = nullptr;
    {
        // The listeners are added inside the scope, so the first activation already reaches them.
        engine::World::BuildScope scope(world);
        panel = &world.CreateGameObject("Panel");
        auto& e = panel->AddComponent<game::EnableDisable>();
        e.onEnable.AddListener([&] { calls.push_back("shown a"); });
        e.onEnable.AddListener([&] { calls.push_back("shown b"); });
        e.onDisable.AddListener([&] { calls.push_back("hidden"); });
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"shown a", "shown b"}));
    panel->SetActive(false);
    // The object is already hidden, so this second call must add no entry to the list.
    panel->SetActive(false);
    panel->SetActive(true);
    world.Destroy(*panel);
    // Destruction is completed by the frame, and it is what adds the last "hidden".
    world.step(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"shown a", "shown b", "hidden", "shown a", "shown b", "hidden"}));
}

TEST(HyperLinkHandler, OpensTheFirstLinkOfTheClickedNameAndRefusesUnsafeOnes) {
    TestWorld world;
    world.MakeCurrent();
    // The recording opener takes the place of the platform's, so nothing is really opened and the
    // accepted links can be read back in order.
    auto& opener = world.service<engine::ApplicationService>().SetLinkOpener(
        std::make_unique<engine::RecordingLinkOpener>());
    auto& links = world.CreateGameObject("Credits").AddComponent<game::HyperLinkHandler>();
    // "privacy" appears twice to show that the first entry wins. The last four names do exist in
    // the list, so a refusal there comes from the link itself and not from a failed lookup.
    links.hyperlinks = {
        {"privacy", "https://huntingground.example.com/privacy"},
        {"privacy", "https://second.example.com/"},
        {"store", "market://details?id=com.huntingground.game"},
        {"script", "javascript:alert(1)"},
        {"file", "file:///etc/passwd"},
        {"shell", "https://example.com/$(rm -rf ~)"},
        {"host", "https://exa mple.com/"},
    };
    struct Case {
        const char* name;
        bool opened;
    };
    // Names match by exact case: "Privacy" finds nothing and is logged, and neither does an empty
    // name open anything.
    const Case cases[] = {{"privacy", true}, {"store", true}, {"script", false},  {"file", false},
                          {"shell", false},  {"host", false}, {"Privacy", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(links.OnLinkClicked(c.name), c.opened);
    }
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://huntingground.example.com/privacy",
                                                       "market://details?id=com.huntingground.game"}));
    EXPECT_EQ(world.log().Count("HyperLinkHandler: no link named 'Privacy'"), 1);

    // The text's link clicks arrive by name.
    links.gameObject().SendMessage("OnLinkClicked", std::string("store"));
    // The two links opened directly plus the one that came in as a message.
    EXPECT_EQ(opener.opened.size(), 3u);
}

} // namespace
} // namespace hg::test
