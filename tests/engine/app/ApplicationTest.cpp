/*
 * Checks that Application's static calls reach the world made in each test: links go through the
 * service's opener and Quit ends the run. Without a desktop the opener is a recorder; other tests
 * put in a SystemLinkOpener, either with a fake spawn function or starting a real program. Refused
 * links must reach neither, and leave a line in the log.
 */
#include "engine/app/Application.h"
#include "engine/app/ApplicationService.h"
#include "engine/app/RecordingLinkOpener.h"
#include "engine/app/SystemLinkOpener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hg::engine::Application;
using hg::engine::ApplicationService;
using hg::engine::Component;
using hg::engine::RecordingLinkOpener;
using hg::engine::SystemLinkOpener;
using hg::test::TestWorld;

TEST(Application, HeadlessOpenRecordsAndLogsAllowedLinksAndLogsRefusedOnes) {
    TestWorld w;
    // The cast to a reference throws if the world starts with another kind of opener, which fails
    // the test at once.
    auto& recorder = dynamic_cast<RecordingLinkOpener&>(w.service<ApplicationService>().linkOpener());

    // The scheme is handed on in lower case, which is why the log and the recorder hold https.
    EXPECT_TRUE(Application::OpenURL("HTTPS://example.com/privacy"));
    EXPECT_TRUE(w.log().contains("open link: https://example.com/privacy"));

    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(Application::OpenURL("https://example.com/\nrm"));
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{"https://example.com/privacy"}));
    EXPECT_EQ(w.log().Count("refused to open link"), 2);
    EXPECT_TRUE(w.log().contains("refused to open link \"https://example.com/\\x0arm\""))
        << "the control character is escaped in the log";
}

TEST(Application, SystemOpenerGetsTheLinkAsOneArgumentOfItsArgv) {
    TestWorld w;
    std::vector<std::vector<std::string>> spawned;
    w.service<ApplicationService>().SetLinkOpener(std::make_unique<SystemLinkOpener>(
        "xdg-open", [&](const std::vector<std::string>& argv, std::string&) {
            // Returning true stands for a started program, so OpenURL reports success without
            // launching anything.
            spawned.push_back(argv);
            return true;
        }));
    const std::string link = "https://example.com/a?b=1&c=(2)#x";
    EXPECT_TRUE(Application::OpenURL(link));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    // Two links were asked for, but the file link is refused before the spawn function is called.
    ASSERT_EQ(spawned.size(), 1u);
    // The whole link is one element, so its &, ( and # are never split up or read by a shell.
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", link}));
}

TEST(Application, SystemOpenerStartsTheProgramOrLogsWhyNot) {
    TestWorld w;
    // The standard program true exits at once, which makes it a harmless real child to start.
    SystemLinkOpener works("true");
    EXPECT_TRUE(works.Open("https://example.com", w.log()));
    EXPECT_EQ(works.RunningChildren(), 1) << "started and not waited for";

    SystemLinkOpener missing("hg-no-such-opener-program");
    // A program that cannot be started has to be reported by Open itself, and must not be counted
    // as a running child.
    EXPECT_FALSE(missing.Open("https://example.com", w.log()));
    EXPECT_TRUE(w.log().contains("could not open link https://example.com with hg-no-such-opener-program"));
    EXPECT_EQ(missing.RunningChildren(), 0);
}

// Quits from its third Update.
class Quitter final : public Component {
public:
    int updates = 0;
    void Update() override {
        if (++updates == 3) {
            Application::Quit();
        }
    }
};

TEST(Application, QuitEndsRunForAfterTheFrameThatAsked) {
    TestWorld w;
    auto& q = w.CreateGameObject("Quitter").AddComponent<Quitter>();
    w.RunFor(10.0);
    // The run could have gone on for 10 s; the frame that asked is finished and no fourth Update
    // follows.
    EXPECT_EQ(q.updates, 3);
    EXPECT_TRUE(w.QuitRequested());
    EXPECT_EQ(w.log().Count("quit requested"), 1);
}

} // namespace
