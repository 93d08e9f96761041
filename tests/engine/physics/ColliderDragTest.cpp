/*
 * Checks that a pointer press on a collider sends mouse messages to a component on the same
 * object, and that a press elsewhere does not. The fixture puts a camera and a box in a world;
 * scripted pointer events run through the steps, and PressLog keeps what it hears in order. Where
 * the press lands decides who hears the rest, wherever the pointer goes afterwards.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderDrag.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hg::engine;

class PressLog final : public Component {
public:
    std::vector<std::string> heard;
    void OnMouseDown() { heard.push_back("down"); }
    void OnMouseDrag() { heard.push_back("drag"); }
    void OnMouseUp() { heard.push_back("up"); }
    HG_METHODS()
};

const MethodTable& PressLog::methods() {
    // Built once, on the first call, and shared by later ones. The strings are the names a lookup
    // matches, so they must stay the message names even if a handler is renamed.
    static const MethodTable t = MethodTable::of<PressLog>()
                                     .Add("OnMouseDown", &PressLog::OnMouseDown)
                                     .Add("OnMouseDrag", &PressLog::OnMouseDrag)
                                     .Add("OnMouseUp", &PressLog::OnMouseUp);
    return t;
}

// A camera at the origin looking along +Z, and a box straight ahead of it at the centre of the screen.
struct DragScene : testing::Test {
    hg::test::TestWorld world;
    InputSystem& input = world.service<InputSystem>();
    ColliderDrag& drag = world.service<ColliderDrag>();
    PressLog* box = nullptr;
    const glm::vec2 centre{640, 360};
    const glm::vec2 corner{10, 10};
    void SetUp() override {
        world.CreateGameObject("Camera").AddComponent<Camera>();
        auto& b = world.CreateGameObject("Box");
        b.transform().localPosition = {0, 0, 10};
        b.AddComponent<BoxCollider>().size = {2, 2, 2};
        box = &b.AddComponent<PressLog>();
    }
};

TEST_F(DragScene, PressOnTheColliderIsFollowedUntilRelease) {
    input.script().PointerDown(centre);
    input.script().PointerMove(corner, 1); // a drag may leave the collider and still belongs to it
    input.script().PointerUp(corner, 0, 3);
    // Down in frame 0, held in frames 1 and 2, up in frame 3: a drag is heard even in frame 2,
    // where the pointer rests.
    world.step(5);
    EXPECT_EQ(box->heard, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(drag.target(), nullptr);
}

TEST_F(DragScene, PressBesideTheColliderReachesNothing) {
    input.script().PointerDown(corner);
    // Entering the box while already pressed does not make it the target.
    input.script().PointerMove(centre, 1);
    input.script().PointerUp(centre, 0, 1);
    world.step(4);
    EXPECT_TRUE(box->heard.empty());
}

} // namespace
