/*
 * Checks two fades by stepping a test world in 0.01 s ticks and reading the alpha they leave
 * behind. The image cases share one scene struct, start a fade by call and then sample it between
 * its ends, so the checks depend on the order and the running sum of the RunFor calls. The text
 * case starts no fade itself: adding the component is enough, and the alpha is read from the
 * font's material.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/menu/TextFadeInOut.h"
#include "game/menu/UIFader.h"
#include "support/TestWorld.h"

#include <memory>

namespace hg::test {
namespace {

using engine::GameObject;
using game::UIFader;
using FADE = UIFader::FADE;

struct FaderScene {
    TestWorld world{0.01};
    UIFader* fader = nullptr;
    engine::Image* img = nullptr;

    FaderScene() {
        engine::World::BuildScope scope(world);
        fader = &world.CreateGameObject("Fader").AddComponent<UIFader>();
        img = &world.CreateGameObject("FadeImage").AddComponent<engine::Image>();
        // An alpha of 0.3 is neither end of a fade, so an untouched image can be told from a
        // started one.
        img->color = {0.2f, 0.4f, 0.6f, 0.3f};
        fader->img = *img;
    }
};

TEST(UIFader, RegistersInTheHub) {
    FaderScene s;
    EXPECT_EQ(game::hub().ref_UIFader.get(), s.fader);
}

// FadeIn after a start delay: untouched for the delay, then opaque fading to transparent, then switched off.
TEST(UIFader, FadeInWaitsThenFadesToTransparentAndSwitchesTheImageOff) {
    FaderScene s;
    s.img->SetEnabled(false);
    s.fader->Fade(FADE::FadeIn, 2.0f, 1.0f);
    s.world.RunFor(0.95);
    EXPECT_FLOAT_EQ(s.img->color.a, 0.3f);
    EXPECT_FALSE(s.img->enabled());
    // Now at 1.05 s, 0.05 s into the 2 s fade: alpha is about 1 - 0.05 / 2 = 0.975.
    s.world.RunFor(0.1);
    EXPECT_TRUE(s.img->enabled());
    EXPECT_GT(s.img->color.a, 0.95f);
    s.world.RunFor(1.0); // half-way
    EXPECT_NEAR(s.img->color.a, 0.5f, 0.05f);
    EXPECT_EQ(glm::vec3(s.img->color), glm::vec3(0.2f, 0.4f, 0.6f));
    s.world.RunFor(1.1);
    EXPECT_FLOAT_EQ(s.img->color.a, 0.0f);
    EXPECT_FALSE(s.img->enabled());
}

TEST(UIFader, FadeOutEndsOpaqueAndShown) {
    FaderScene s;
    s.fader->Fade(FADE::FadeOut, 0.5f, 0.0f);
    // About 0.02 / 0.5 = 0.04, so the fade starts from transparent and not from the image's own
    // 0.3.
    s.world.RunFor(0.02);
    EXPECT_LT(s.img->color.a, 0.1f);
    s.world.RunFor(0.6);
    EXPECT_FLOAT_EQ(s.img->color.a, 1.0f);
    EXPECT_TRUE(s.img->enabled());
}

TEST(UIFader, IgnoresAMissingImageAnUnknownDirectionAndEndsAFadeOfNoLength) {
    FaderScene s;
    s.fader->Fade(static_cast<FADE>(2), 1.0f, 0.0f);
    EXPECT_EQ(s.fader->RunningRoutines(), 0);
    s.fader->Fade(FADE::FadeOut, 0.0f, 0.0f);
    s.world.step(3);
    EXPECT_FLOAT_EQ(s.img->color.a, 1.0f);
    EXPECT_EQ(s.fader->RunningRoutines(), 0);
    s.fader->img.Reset();
    s.fader->Fade(FADE::FadeIn, 1.0f, 0.0f);
    EXPECT_EQ(s.fader->RunningRoutines(), 0);
}

// The text fades through its font's material, which every text in that font shares, and goes after two
// fades.
TEST(TextFadeInOut, FadesInThenOutThroughTheSharedFontAndRemovesItself) {
    TestWorld world{0.01};
    auto font = std::make_shared<engine::Font>("Menu", 20);
    GameObject* faded = nullptr;
    engine::Text* other = nullptr;
    {
        engine::World::BuildScope scope(world);
        faded = &world.CreateGameObject("Hint");
        faded->AddComponent<engine::Text>().font = font;
        faded->AddComponent<game::TextFadeInOut>();
        other = &world.CreateGameObject("Title").AddComponent<engine::Text>();
        other->font = font;
    }
    // Tells when the object is gone, which the raw pointer could not.
    engine::Ref<GameObject> hint(*faded);
    // Each fade takes 3 s, so 1.5 s gives 0.5; the later samples fall at 2.95, 4.5, 5.85 and 6.05
    // s.
    world.RunFor(1.5);
    EXPECT_NEAR(font->material->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(other->DrawColor().a, 0.5f * other->color.a, 0.02f);
    world.RunFor(1.45);
    EXPECT_GT(font->material->color.a, 0.97f);
    EXPECT_LT(font->material->color.a, 1.0f); // the end level itself is never written
    world.RunFor(1.55);
    EXPECT_NEAR(font->material->color.a, 0.5f, 0.02f);
    world.RunFor(1.35);
    EXPECT_TRUE(hint.Alive());
    world.RunFor(0.2);
    EXPECT_FALSE(hint.Alive());
    // The test's own share of the font keeps the last written alpha readable after the text is
    // gone.
    EXPECT_GT(font->material->color.a, 0.0f);
    EXPECT_LT(font->material->color.a, 0.03f);
}

} // namespace
} // namespace hg::test
