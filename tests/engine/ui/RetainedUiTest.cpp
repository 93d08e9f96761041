/*
 * Runs the retained UI end to end: a UiScene builds canvases, elements and buttons, scripted
 * pointers and fingers are queued, and stepping the world plays them. Layout is checked through
 * screen rectangles, which grow up from the bottom left, and controls through their state,
 * callbacks and the UiSystem's view of who holds the pointer. Most input tests step once before
 * queueing anything, so that the scene has run a frame when the first press comes. Expected
 * numbers follow from a reference screen of 1280 by 720.
 */
#include "UiScene.h"

#include "engine/render/Font.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace hg::engine;
using hg::test::UiScene;

// ---------------------------------------------------------------- layout

struct ScreenCase {
    // The scale is the geometric mean of the two ratios to the reference screen. For 1440 by 720
    // they are 1.125 and 1, giving sqrt(1.125) = 1.0607; for 960 by 720 they are 0.75 and 1,
    // giving 0.8660.
    int width, height;
    float scale; // screen pixels per reference pixel with the default half-and-half match
};
class CanvasScaling : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaling, ElementsKeepTheirPlaceAgainstTheirAnchorsAtAnyScreenSize) {
    const auto p = GetParam();
    UiScene s;
    Screen::SetSize(p.width, p.height);
    auto& c = s.canvas("canvas");
    EXPECT_NEAR(c.ScaleFactor(), p.scale, 1e-4);

    auto& full = s.element("full", c, {}, {});
    full.Stretch();
    EXPECT_NEAR(full.ScreenRect().width, static_cast<float>(p.width), 1e-2);
    EXPECT_NEAR(full.ScreenRect().height, static_cast<float>(p.height), 1e-2);

    // 10 reference pixels in from the top right corner, 100x50.
    auto& corner = s.element("corner", c, {}, {});
    // With both anchors and the pivot in the top right corner, the position is the offset of the
    // element's own top right corner. At 2560 by 1440 the scale is 2, so the right edge lies at
    // 2560 - 20 = 2540 and the width is 200.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-10, -10};
    corner.sizeDelta = {100, 50};
    const Rect r = corner.ScreenRect();
    EXPECT_NEAR(r.XMax(), static_cast<float>(p.width) - 10 * p.scale, 1e-2);
    EXPECT_NEAR(r.YMax(), static_cast<float>(p.height) - 10 * p.scale, 1e-2);
    EXPECT_NEAR(r.width, 100 * p.scale, 1e-2);

    // A child laid out in its parent: the lower half of the corner element.
    auto& half = s.element("half", corner, {}, {});
    // The size is the anchors' span in the parent plus sizeDelta. With a zero delta the height is
    // half of 50, so 25 reference pixels, and the bottom edge is the parent's own.
    half.anchorMin = {0, 0};
    half.anchorMax = {1, 0.5f};
    half.sizeDelta = {0, 0};
    EXPECT_NEAR(half.ScreenRect().y, r.y, 1e-2);
    EXPECT_NEAR(half.ScreenRect().height, 25 * p.scale, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         testing::Values(ScreenCase{1280, 720, 1.0f}, ScreenCase{2560, 1440, 2.0f},
                                         ScreenCase{1440, 720, 1.0606602f}, // wider than 16:9
                                         ScreenCase{960, 720, 0.8660254f}));

// A fitted element spanning its parent's height keeps its width at height × ratio on any screen.
TEST(AspectFit, WidthFollowsTheHeightOnEveryScreenShape) {
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(2400, 1080)}) {
        for (const float ratio : {1.0f, 0.5f}) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
            UiScene s;
            Screen::SetSize(screen.x, screen.y);
            auto& c = s.canvas("canvas");
            auto& lens = s.element("lens", c, {}, {});
            // Both anchors share x = 0.5 and sizeDelta is zero, so the element has no width by
            // itself and what is measured comes from the fitter. At 1280 by 720 with ratio 0.5 it
            // should be 360 wide, centred on x = 640.
            lens.anchorMin = {0.5f, 0.0f};
            lens.anchorMax = {0.5f, 1.0f};
            lens.sizeDelta = {0.0f, 0.0f};
            lens.gameObject().AddComponent<RatioFitter>().aspectRatio = ratio;
            s.world.step(1);
            const Rect r = lens.ScreenRect();
            EXPECT_NEAR(r.height, static_cast<float>(screen.y), 1e-2);
            EXPECT_NEAR(r.width, r.height * ratio, 1e-2);
            EXPECT_NEAR(r.Center().x, static_cast<float>(screen.x) * 0.5f, 1e-2);
        }
    }
}

// ---------------------------------------------------------------- clicks

struct ClickCase {
    // The press, the move and the release are played in three successive frames, so via is a place
    // the pointer really rests on for a frame.
    const char* name;
    glm::vec2 down, via, up;
    int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}
class ButtonClick : public testing::TestWithParam<ClickCase> {};

// The button covers 540..740 x 310..410 on the reference screen.
TEST_P(ButtonClick, ClicksWhenPressAndReleaseBothLandOnIt) {
    const auto p = GetParam();
    UiScene s;
    auto& c = s.canvas("canvas");
    int clicks = 0;
    auto& b = s.button("play", c, {640, 360}, {200, 100}, &clicks);
    s.world.step(1);
    s.input.script().PointerDown(p.down);
    s.input.script().PointerMove(p.via, 1);
    s.input.script().PointerUp(p.up, 0, 2);
    s.world.step(1);
    // Only the press has been played by now, so the button must count as pressed exactly when that
    // point lies on it. Comparing with the rectangle's own test lets one line serve the cases that
    // start outside as well.
    EXPECT_TRUE(b.IsPressed() == b.gameObject().GetComponent<RectTransform>()->ContainsScreenPoint(p.down));
    s.world.step(2);
    EXPECT_EQ(clicks, p.clicks);
    EXPECT_FALSE(b.IsHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClick,
    testing::Values(ClickCase{"inside", {600, 350}, {610, 355}, {620, 360}, 1},
                    ClickCase{"slid off and released outside", {600, 350}, {900, 350}, {900, 350}, 0},
                    ClickCase{"pressed outside, released inside", {100, 100}, {600, 350}, {600, 350}, 0},
                    ClickCase{"slid off and back", {600, 350}, {900, 350}, {700, 400}, 1},
                    ClickCase{"edge: right and top are outside", {740, 410}, {740, 410}, {740, 410}, 0}));

// Records the click count as each Update finds it, which makes the order of UI events and
// component updates visible.
class Counter final : public Component {
public:
    int* clicks = nullptr;
    std::vector<int> seen;
    void Update() override { seen.push_back(*clicks); }
};

TEST(RetainedUi, ClickQueuedForAFrameHasFiredBeforeThatFramesUpdate) {
    UiScene s;
    auto& c = s.canvas("canvas");
    int clicks = 0;
    s.button("play", c, {640, 360}, {200, 100}, &clicks);
    auto& counter = s.world.CreateGameObject("counter").AddComponent<Counter>();
    counter.clicks = &clicks;
    s.world.step(1);
    // Down and up in the same frame is a click too.
    s.input.script().PointerDown({640, 360});
    s.input.script().PointerUp({640, 360});
    s.world.step(2);
    // The first entry is from the step before any input. The second already reads 1 in the frame
    // that plays the click, so onClick ran before Update; the third shows that it did not fire
    // again.
    EXPECT_EQ(counter.seen, (std::vector<int>{0, 1, 1}));
}

// The defaults describe two live canvases, and each row changes what it is about. Rows fill the
// fields by position, and 0 and 1 convert to bool without complaint, so a field put in the middle
// would silently shift the values of every full row.
struct OverlapCase {
    const char* name;
    bool topIsButton = true;
    bool topInteractable = true;
    bool topRaycastTarget = true;
    bool topCanvasActive = true;
    bool topCanvasEnabled = true;
    bool topImageEnabled = true;
    int top = 1;    // clicks expected on the upper canvas's button
    int bottom = 0; // and on the lower one's
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}
class OverlappingCanvases : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingCanvases, TheTopmostLiveElementTakesThePress) {
    const auto p = GetParam();
    UiScene s;
    // The upper canvas is made first, so only its sorting order puts it on top.
    auto& upper = s.canvas("upper", 5);
    auto& lower = s.canvas("lower", -1);
    int top = 0, bottom = 0;
    // The lower button is larger and covers the same centre, so a press that the upper element
    // lets through has a button to land on.
    s.button("under", lower, {640, 360}, {200, 100}, &bottom);
    auto& t = s.element("over", upper, {640, 360}, {100, 100});
    auto& img = t.gameObject().AddComponent<Image>();
    img.raycastTarget = p.topRaycastTarget;
    img.SetEnabled(p.topImageEnabled);
    if (p.topIsButton) {
        auto& b = t.gameObject().AddComponent<Button>();
        b.interactable = p.topInteractable;
        b.onClick.AddListener([&] { ++top; });
    }
    // Activity is set before the first step, so the upper canvas is already out of play when the
    // press comes.
    upper.gameObject().SetActive(p.topCanvasActive);
    upper.SetEnabled(p.topCanvasEnabled);
    s.world.step(1);
    s.input.script().click({640, 360});
    s.world.step(2);
    EXPECT_EQ(top, p.top);
    EXPECT_EQ(bottom, p.bottom);
}

// The rows separate blocking from passing through. An element that catches the press keeps it even
// if it does nothing with it, as the button that is not interactable and the plain image do.
// Switching off the canvas, or for a plain image its raycastTarget or the image itself, lets the
// press reach the button below.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlappingCanvases,
    testing::Values(
        OverlapCase{"both live"},
        OverlapCase{"upper canvas inactive", true, true, true, false, true, true, 0, 1},
        OverlapCase{"upper canvas disabled", true, true, true, true, false, true, 0, 1},
        OverlapCase{"upper button not interactable blocks", true, false, true, true, true, true, 0, 0},
        OverlapCase{"a button catches without its image", true, true, true, true, true, false, 1, 0},
        OverlapCase{"plain image blocks", false, true, true, true, true, true, 0, 0},
        OverlapCase{"plain image not a target", false, true, false, true, true, true, 0, 1},
        OverlapCase{"plain image disabled", false, true, true, true, true, false, 0, 1}));

TEST(RetainedUi, WithinACanvasLaterSiblingsLieOnTopAndChildrenPassThePressToTheirControl) {
    UiScene s;
    auto& c = s.canvas("canvas");
    int first = 0, second = 0;
    s.button("first", c, {600, 360}, {200, 100}, &first);
    auto& b2 = s.button("second", c, {700, 360}, {200, 100}, &second);
    // Positions count from the parent's lower left corner. The second button spans 600..800 by
    // 310..410, so (100, 50) in it is (700, 360) on the screen.
    auto& label = s.element("label", b2, {100, 50}, {50, 20}); // the middle of the second button
    label.gameObject().AddComponent<Text>().text = "Go";
    s.world.step(1);
    auto& ui = s.world.service<UiSystem>();
    // The raycast returns the deepest element hit, here the label, which is no control itself. The
    // click at the same point further down still counts for the button, so the press is passed up
    // to the parent.
    EXPECT_EQ(ui.raycast({700, 360}), &label.gameObject());
    EXPECT_FALSE(ui.IsPointerOverUi()); // the pointer is still at the origin

    // The first button spans x = 500..700 and the second 600..800. The clicks at 650 and 700 go to
    // the second and the one at 560 to the first, which gives the counts of 2 and 1.
    s.input.script().click({650, 360}); // where both buttons overlap
    s.world.step(2);
    s.input.script().click({700, 360});
    s.world.step(2);
    s.input.script().click({560, 360});
    s.world.step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(RetainedUi, PressOnAnElementCapturesThePointerUntilReleased) {
    UiScene s;
    auto& c = s.canvas("canvas");
    auto& panel = s.element("panel", c, {640, 360}, {400, 400});
    panel.gameObject().AddComponent<Image>();
    int clicks = 0;
    auto& b = s.button("b", c, {640, 360}, {100, 100}, &clicks);
    s.world.step(1);
    auto& ui = s.world.service<UiSystem>();

    s.input.script().PointerDown({500, 300}); // on the panel, off the button
    s.world.step(1);
    EXPECT_TRUE(ui.PointerCaptured());
    // The panel is an image without a control: it captures the pointer, yet there is no pressed
    // control to report.
    EXPECT_EQ(ui.Pressed(), nullptr);
    s.input.script().PointerUp({500, 300});
    // The delay of one frame puts this press after the release, so it starts afresh instead of
    // continuing the capture by the panel.
    s.input.script().PointerDown({100, 100}, 0, 1); // on nothing
    s.world.step(2);
    EXPECT_FALSE(ui.PointerCaptured());
    EXPECT_FALSE(ui.IsPointerOverUi());

    // A button switched off while held lets go and does not click when it comes back.
    s.input.script().PointerUp({100, 100});
    s.input.script().PointerDown({640, 360}, 0, 1);
    s.world.step(2);
    EXPECT_EQ(ui.Pressed(), &b);
    // The step while inactive is needed for the system to notice the button has gone. The pointer
    // stays down at the same point and is lifted after the button is back, so a press still
    // remembered would become a click.
    b.gameObject().SetActive(false);
    s.world.step(1);
    b.gameObject().SetActive(true);
    s.input.script().PointerUp({640, 360});
    s.world.step(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.IsHeld());
}

// Every finger is a pointer of its own: one holds the slider while another taps the button, each press
// belongs to its own control, and a control already held by one finger does not go to another.
TEST(RetainedUi, EachFingerPressesItsOwnControl) {
    UiScene s;
    auto& c = s.canvas("canvas");
    int clicks = 0;
    auto& b = s.button("fire", c, {1150, 150}, {170, 170}, &clicks);
    auto& track = s.element("zoom", c, {1000, 360}, {60, 320});
    track.gameObject().AddComponent<Image>();
    auto& bar = track.gameObject().AddComponent<Scrollbar>();
    bar.direction = Scrollbar::Direction::BottomToTop;
    s.world.step(1);
    auto& ui = s.world.service<UiSystem>();
    auto& script = s.input.script();

    script.TouchBegan(3, {1000, 230}); // the slider: the primary pointer
    script.TouchBegan(5, {1150, 150}); // the button
    script.TouchBegan(6, {400, 400});  // the view
    s.world.step(1);
    EXPECT_TRUE(bar.IsHeld());
    EXPECT_TRUE(b.IsHeld());
    // Two controls are held at once, and Pressed reports the primary pointer's one.
    // CapturesPointer answers for each finger by its number instead.
    EXPECT_EQ(ui.Pressed(), &bar);
    EXPECT_TRUE(ui.CapturesPointer(3));
    EXPECT_TRUE(ui.CapturesPointer(5));
    EXPECT_FALSE(ui.CapturesPointer(6));

    // The slider spans y = 200..520, so 490 is near its upper end and 230 near its lower. The
    // finger moves from low to high, which must bring the value past one half.
    script.TouchMoved(3, {1000, 490});
    script.TouchEnded(5, {1150, 150});
    script.TouchBegan(7, {1000, 490}); // onto the slider another finger holds
    s.world.step(1);
    EXPECT_EQ(clicks, 1) << "the button clicked under its own finger";
    EXPECT_GT(bar.value(), 0.5f) << "the slider followed its finger";
    EXPECT_TRUE(ui.CapturesPointer(5)) << "still the button's in the frame it lifts";
    // The late finger is captured because it came down on the UI, although it does not drive the
    // slider.
    EXPECT_TRUE(ui.CapturesPointer(7));

    // Were the slider to follow this finger, its value would fall below one half again, as 230 is
    // near the bottom of the track.
    script.TouchMoved(7, {1000, 230});
    s.world.step(1);
    EXPECT_GT(bar.value(), 0.5f) << "the second finger does not take the slider";
    EXPECT_FALSE(ui.CapturesPointer(5));
    script.TouchEnded(3, {1000, 490});
    s.world.step(1);
    EXPECT_FALSE(bar.IsHeld());
    EXPECT_FALSE(ui.PointerCaptured());
}

// ---------------------------------------------------------------- slider

struct SliderScene : UiScene {
    // The pointers refer to components living in the scene's world, so they are good as long as
    // this object is. The listener captures this, so a scene must stay where it was built and not
    // be copied.
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> changes;

    // 200 reference pixels wide: the track runs from x = 540 to 740 at y = 360.
    explicit SliderScene(bool whole = false) {
        auto& c = canvas("canvas");
        auto& rt = element("slider", c, {640, 360}, {200, 20});
        slider = &rt.gameObject().AddComponent<Slider>();
        fill = &element("fill", rt, {0, 0}, {0, 0});
        handle = &element("handle", rt, {0, 0}, {20, 0});
        slider->fillRect = *fill;
        slider->handleRect = *handle;
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(whole);
        // Added after the range and the whole-number mode are set, so changes made while building
        // the slider do not show up in the list.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        world.step(1);
    }
};

// The drag takes four moves of 62.5 pixels, and 200 pixels stand for a range of 10, so each move
// adds 3.125. The last would reach 12.5 and is clamped to 10. The whole-number slider rounds the
// same values to 3, 6 and 9. The press at 540 is on the handle's centre for value 0 and reports
// nothing.
TEST(SliderDrag, FollowsThePointerAlongTheTrackAndClampsAtTheEnds) {
    struct Case {
        bool whole;
        std::vector<float> changes;
    };
    for (const auto& k : {Case{false, {3.125f, 6.25f, 9.375f, 10}}, Case{true, {3, 6, 9, 10}}}) {
        SCOPED_TRACE(k.whole);
        SliderScene s(k.whole);
        // From the left end to 50 pixels past the right, and off the track vertically on the way.
        s.input.script().Drag({540, 360}, {790, 500}, 4);
        // A drag of n moves takes n + 2 frames here: one for the press and one for the release.
        s.world.step(6);
        EXPECT_EQ(s.changes, k.changes);
        EXPECT_EQ(s.slider->value(), 10);
        EXPECT_EQ(s.fill->anchorMax, glm::vec2(1, 1));
        EXPECT_EQ(s.handle->anchorMin.x, 1);
    }
}

TEST(SliderDrag, PressOnTheHandleKeepsTheGripAndElsewhereJumps) {
    SliderScene s;
    // SetValue notifies the listener, so the list is cleared to leave just what the pointer
    // causes.
    s.slider->SetValue(5); // handle centred at x = 640
    s.changes.clear();
    s.input.script().PointerDown({648, 360}); // 8 pixels right of the handle's centre
    s.input.script().PointerMove({668, 360}, 1);
    s.world.step(2);
    // The grip is 8 pixels off the centre and is kept, so moving 20 pixels adds 20 / 200 * 10 = 1.
    // Without the grip the value would jump to 6.4, and the press alone would already have
    // reported a change.
    EXPECT_EQ(s.changes, (std::vector<float>{6}));

    s.input.script().PointerUp({668, 360});
    // The handle is now centred at 660 and 20 wide, so 590 is clear of it. The value goes straight
    // to the pointer: 50 of 200 pixels, so 2.5.
    s.input.script().PointerDown({590, 360}, 0, 1); // on the track, off the handle
    s.world.step(2);
    EXPECT_FLOAT_EQ(s.slider->value(), 2.5f);
}

TEST(SliderValue, ChangesByCodeNotifyOnceAndRangeChangesReclamp) {
    SliderScene s;
    s.slider->SetValue(8);
    s.slider->SetValue(8);
    s.slider->SetMaxValue(5); // the value follows the range
    s.slider->SetValueWithoutNotify(1);
    s.slider->SetValue(NAN); // bad input lands on the minimum
    // The second SetValue(8) is no change and is not reported. Lowering the maximum pushes 8 down
    // to 5 and does report it. The silent 1 is missing from the list, but it makes the following
    // drop to 0 a real change.
    EXPECT_EQ(s.changes, (std::vector<float>{8, 5, 0}));
    EXPECT_EQ(s.fill->anchorMax.x, 0);

    // A full drag over the track must leave the value at 0 once the slider is not interactable.
    s.slider->interactable = false;
    s.input.script().Drag({540, 360}, {740, 360}, 2);
    s.world.step(4);
    EXPECT_EQ(s.slider->value(), 0);
}

// ---------------------------------------------------------------- scrollbar

struct StepCase {
    int steps;
    float set, expect;
};

TEST(ScrollbarSteps, ValueSnapsToTheStepsWithTwoOrMore) {
    UiScene s;
    auto& c = s.canvas("canvas");
    auto& bar = s.element("bar", c, {640, 360}, {400, 40}).gameObject().AddComponent<Scrollbar>();
    // With n steps the stops lie 1 / (n - 1) apart: for five, 0.3 * 4 = 1.2 rounds to 1 and gives
    // 0.25. Exact halves go to the even stop, so 0.375 (1.5) and 0.625 (2.5) both become 0.5;
    // rounding halves up would send the latter to 0.75. With none or one there are no stops and
    // the value is just clamped to 0..1.
    for (const auto& k :
         {StepCase{5, 0.3f, 0.25f}, StepCase{5, 0.9f, 1.0f}, StepCase{5, 0.375f, 0.5f},
          StepCase{5, 0.625f, 0.5f}, StepCase{5, -1, 0}, StepCase{5, 2, 1}, StepCase{2, 0.49f, 0},
          StepCase{2, 0.51f, 1}, StepCase{0, 0.3f, 0.3f}, StepCase{1, 0.3f, 0.3f}, StepCase{0, 7, 1}}) {
        SCOPED_TRACE(testing::Message() << k.steps << " steps, " << k.set);
        bar.SetNumberOfSteps(k.steps);
        bar.SetValue(k.set);
        EXPECT_FLOAT_EQ(bar.value(), k.expect);
    }
    // Adding steps snaps the value already there.
    bar.SetNumberOfSteps(0);
    bar.SetValue(0.3f);
    // Three steps have stops at 0, 0.5 and 1, and 0.3 * 2 = 0.6 rounds to the middle one.
    bar.SetNumberOfSteps(3);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
}

TEST(ScrollbarDrag, HandleClicksFromStopToStopAndATrackPressJumpsIt) {
    UiScene s;
    auto& c = s.canvas("canvas");
    // Track 440..840, handle 80 wide, so 320 pixels of travel and a stop every 80.
    auto& rt = s.element("bar", c, {640, 360}, {400, 40});
    auto& bar = rt.gameObject().AddComponent<Scrollbar>();
    auto& handle = s.element("handle", rt, {0, 0}, {0, 0});
    bar.handleRect = handle;
    bar.SetSize(0.2f);
    bar.SetNumberOfSteps(5);
    std::vector<float> changes;
    bar.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s.world.step(1);

    // Taken at its centre (x = 480) and pulled 100 pixels right: past the midpoint to the first stop only.
    s.input.script().Drag({480, 360}, {580, 360}, 5);
    s.world.step(7);
    // The five moves of 20 pixels ask for 0.0625 up to 0.3125, which snap to 0 at first and then
    // to 0.25. The listener hears the one change of stop and not every move.
    EXPECT_EQ(changes, (std::vector<float>{0.25f}));
    // The handle's left anchor is the value times the free part of the track: 0.25 * (1 - 0.2) =
    // 0.2.
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.2f);

    // The handle now spans 520..600, so this press is on the bare track. Its centre can go no
    // further right than 800, so 830 gives the full value and the handle fills the last fifth, 0.8
    // to 1.
    s.input.script().click({830, 360});
    s.world.step(2);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.8f);
    EXPECT_FLOAT_EQ(handle.anchorMax.x, 1.0f);
}

// ---------------------------------------------------------------- image and text

TEST(ImageFill, AmountIsClampedAndCutsTheFilledSideFromItsOrigin) {
    UiScene s;
    auto& c = s.canvas("canvas");
    auto& img = s.element("bar", c, {640, 360}, {200, 20}).gameObject().AddComponent<Image>();
    img.SetFillAmount(1.5f);
    EXPECT_EQ(img.FillAmount(), 1.0f);
    img.SetFillAmount(-0.2f);
    EXPECT_EQ(img.FillAmount(), 0.0f);

    img.SetFillAmount(0.25f);
    EXPECT_EQ(img.FilledScreenRect(), (Rect{540, 350, 200, 20})); // a simple image is drawn whole
    img.type = Image::Type::Filled;
    // A quarter of the 200 pixels is 50, kept at the left edge by default. From the right it
    // starts at 740 - 50 = 690. Filled vertically from the top, a quarter of 20 is 5, and as y
    // grows upwards it starts at 370 - 5 = 365.
    EXPECT_EQ(img.FilledScreenRect(), (Rect{540, 350, 50, 20}));
    img.fillOrigin = Image::Right;
    EXPECT_EQ(img.FilledScreenRect(), (Rect{690, 350, 50, 20}));
    img.fillMethod = Image::FillMethod::Vertical;
    img.fillOrigin = Image::Top;
    EXPECT_EQ(img.FilledScreenRect(), (Rect{540, 365, 200, 5}));
}

TEST(TextColour, TextsInOneFontShareItsMaterialColour) {
    UiScene s;
    auto& c = s.canvas("canvas");
    auto font = std::make_shared<Font>("Tips", 24);
    auto& a = s.element("a", c, {}, {}).gameObject().AddComponent<Text>();
    auto& b = s.element("b", c, {}, {}).gameObject().AddComponent<Text>();
    a.font = b.font = font;
    a.color = {1, 0, 0, 1};
    // The drawn colour is the text's own multiplied by the font material's. Changing the
    // material's alpha once therefore fades both texts, while the first one stays red.
    font->material->color.a = 0.25f;
    EXPECT_EQ(a.DrawColor(), glm::vec4(1, 0, 0, 0.25f));
    EXPECT_FLOAT_EQ(b.DrawColor().a, 0.25f);
}

} // namespace
