/*
 * Checks which objects and components the world's lookups return, and in what order. Most tests
 * build a small set of objects, switch some off or destroy them, and ask by name, tag or type.
 * Lookups leave out inactive objects, whether switched off themselves or through a parent, and
 * results follow the order in which objects were created. The last test repeats type lookups while
 * components change, so a stale index would show as a wrong answer.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Component;
using hg::engine::GameObject;
using hg::test::TestWorld;

class Marker final : public Component {};

// Three objects of each kind: active, switched off itself, and under a switched-off parent.
struct FindRig {
    // Member order matters: the world must exist before Make uses it, and the parent before its
    // child. It also fixes the creation order, with the active wolf first.
    TestWorld w;
    GameObject& on = Make("Wolf", "Enemy", nullptr);
    GameObject& offParent = w.CreateGameObject("Stage");
    GameObject& underOff = Make("Wolf", "Enemy", &offParent);
    GameObject& off = Make("Wolf", "Enemy", nullptr);
    // Runs after the members are built, so the objects are created active and switched off
    // afterwards.
    FindRig() {
        offParent.SetActive(false);
        off.SetActive(false);
    }
    GameObject& Make(const char* name, const char* tag, GameObject* parent) {
        auto& g = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        g.tag = tag;
        g.AddComponent<Marker>();
        return g;
    }
};

TEST(Find, ByNameTagAndTypeSeeActiveObjectsOnly) {
    FindRig x;
    EXPECT_EQ(x.w.Find("Wolf"), &x.on);
    EXPECT_EQ(x.w.FindWithTag("Enemy"), &x.on);
    EXPECT_EQ(x.w.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&x.on}));
    EXPECT_EQ(x.w.FindObjectOfType<Marker>(), x.on.GetComponent<Marker>());
    // Three markers exist, but two are on inactive objects.
    EXPECT_EQ(x.w.FindObjectsOfType<Marker>().size(), 1u);

    x.on.SetActive(false);
    EXPECT_EQ(x.w.Find("Wolf"), nullptr);
    EXPECT_EQ(x.w.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(x.w.FindObjectOfType<Marker>(), nullptr);

    // The child was never switched off itself, so turning its parent on is enough to make it
    // visible. The third wolf has its own switch off and stays hidden.
    x.offParent.SetActive(true);
    EXPECT_EQ(x.w.Find("Wolf"), &x.underOff);
    EXPECT_EQ(x.w.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&x.underOff}));
}

TEST(Find, SkipsObjectsDestroyedAtTheEndOfTheFrame) {
    FindRig x;
    x.w.Destroy(x.on);
    EXPECT_EQ(x.w.Find("Wolf"), &x.on) << "still there during the frame";
    x.w.step(1);
    // The other two wolves still exist but are inactive, so nothing is left to find.
    EXPECT_EQ(x.w.Find("Wolf"), nullptr);
    EXPECT_TRUE(x.w.FindGameObjectsWithTag("Enemy").empty());
}

TEST(Find, ReturnsTheFirstInCreationOrder) {
    TestWorld w;
    auto& a = w.CreateGameObject("Twin");
    auto& b = w.CreateGameObject("Twin");
    a.tag = b.tag = "Player";
    EXPECT_EQ(w.Find("Twin"), &a);
    EXPECT_EQ(w.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&a, &b}));
}

struct TagCase {
    const char* asked;
    bool found;
};

class FindTag : public testing::TestWithParam<TagCase> {};

TEST_P(FindTag, ComparesExactly) {
    TestWorld w;
    auto& g = w.CreateGameObject("g");
    g.tag = "Enemy";
    // The lookup and CompareTag must agree: case, trailing spaces and partial matches all count as
    // different.
    EXPECT_EQ(w.FindWithTag(GetParam().asked) != nullptr, GetParam().found);
    EXPECT_EQ(g.CompareTag(GetParam().asked), GetParam().found);
}

// No name function is passed, so the cases are numbered; tags such as "Enemy " would not be valid
// test names.
INSTANTIATE_TEST_SUITE_P(Cases, FindTag,
                         testing::Values(TagCase{"Enemy", true}, TagCase{"enemy", false},
                                         TagCase{"ENEMY", false}, TagCase{"Enemy ", false},
                                         TagCase{"Enem", false}, TagCase{"", false}));

TEST(Find, TransformFindLooksAtChildrenByPath) {
    TestWorld w;
    auto& top = w.CreateGameObject("Heli");
    auto& rig = w.CreateGameObject("Rig", &top.transform());
    auto& gun = w.CreateGameObject("Gun", &rig.transform());
    EXPECT_EQ(top.transform().Find("Rig"), &rig.transform());
    // A slash goes down one level, and each part is matched among the direct children of the
    // object reached so far.
    EXPECT_EQ(top.transform().Find("Rig/Gun"), &gun.transform());
    EXPECT_EQ(top.transform().Find("Gun"), nullptr) << "direct children only";
    EXPECT_EQ(top.transform().Find("Rig/Nope"), nullptr);
}

} // namespace

namespace {

// Asking for this class must return both derived kinds.
class Base : public Component {};
class Left final : public Base {};
class Right final : public Base {};

// The type lookups keep an index of the live components of each class asked about; it must answer as a walk
// over every object would, while components come, go and change after the first question.
TEST(FindByType, AnswersAsAWalkOverTheObjectsWouldAsComponentsComeAndGo) {
    TestWorld w;
    auto& first = w.CreateGameObject("first");
    auto& second = w.CreateGameObject("second");
    Right& r2 = second.AddComponent<Right>();
    EXPECT_EQ(w.FindObjectsOfType<Base>(), (std::vector<Base*>{&r2})) << "the index is made here";

    // Added after the question, to the older object: found before the younger object's, by object order.
    Left& l1 = first.AddComponent<Left>();
    // Within one object, components follow the order in which they were added, so l1 comes before
    // r1.
    Right& r1 = first.AddComponent<Right>();
    EXPECT_EQ(w.FindObjectsOfType<Base>(), (std::vector<Base*>{&l1, &r1, &r2}));
    EXPECT_EQ(w.FindObjectsOfType<Right>(), (std::vector<Right*>{&r1, &r2}));

    // An object's first component of the class decides for it: disabled, the object is passed over.
    l1.SetEnabled(false);
    EXPECT_EQ(w.FindObjectOfType<Base>(), &r2);
    // The plural lookup judges each component by itself, so r1 is listed here although the single
    // lookup above passed over its whole object.
    EXPECT_EQ(w.FindObjectsOfType<Base>(), (std::vector<Base*>{&r1, &r2}));
    l1.SetEnabled(true);

    // Takes effect in the step below, while second goes inactive at once. That leaves r1 as the
    // only match, now also the first component of its object.
    w.Destroy(l1);
    second.SetActive(false);
    w.step(1);
    EXPECT_EQ(w.FindObjectOfType<Base>(), &r1);
    EXPECT_EQ(w.FindObjectsOfType<Base>(), (std::vector<Base*>{&r1}));
    second.SetActive(true);
    w.Destroy(first);
    w.step(1);
    // r2 was never destroyed, just hidden with its object, so it must come back after
    // reactivation.
    EXPECT_EQ(w.FindObjectsOfType<Base>(), (std::vector<Base*>{&r2}));
    EXPECT_EQ(w.FindObjectOfType<Left>(), nullptr);
}

} // namespace
