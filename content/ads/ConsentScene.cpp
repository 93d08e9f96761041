/*
 * Builds the opening screen that asks for ad consent, and supplies the shared way to get the ad
 * plug-in. The scene puts a background and a separate question panel on two canvases and hands
 * both to a UserConsentManager, which the Yes and No buttons call back. The plug-in is set up
 * first, and the manager is created before the panel because the buttons need a reference to it.
 */
#include "content/ads/ConsentScene.h"

#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/UserConsentManager.h"

namespace hg::content {

using engine::GameObject;

namespace {

constexpr glm::vec4 kNight{0.07f, 0.13f, 0.09f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.4f, 1.0f};
constexpr glm::vec4 kCard{0.2f, 0.16f, 0.11f, 0.97f};
constexpr glm::vec4 kParchment{0.93f, 0.9f, 0.82f, 1.0f};
constexpr glm::vec4 kYes{0.3f, 0.55f, 0.22f, 1.0f};
constexpr glm::vec4 kNo{0.42f, 0.38f, 0.33f, 1.0f};

// The backdrop behind the question and the wait that follows it.
GameObject& buildBackground(engine::World& w) {
    GameObject& bg = canvas(w, "Background", 0, true);
    GameObject& fill = w.CreateGameObject("Backdrop", &bg.transform());
    fill.AddComponent<engine::RectTransform>().Stretch();
    image(fill, kNight, false);
    iconImage(w, "Emblem", bg, {640, 470}, {150, 150}, Icon::Crosshair, {kGold.r, kGold.g, kGold.b, 0.35f});
    label(w, "Title", bg, {640, 600}, {1000, 100}, "Hunting Ground", 72, kGold).font = boldFont();
    label(w, "Wait", bg, {640, 90}, {900, 40}, "Getting the hunting ground ready...", 26,
          {0.75f, 0.8f, 0.7f, 1.0f});
    return bg;
}

// The question, hidden until the consent step asks it.
GameObject& buildTermsPanel(engine::World& w, game::UserConsentManager& manager) {
    GameObject& panel = canvas(w, "TermsPanel", 10, false);
    dimPanel(w, panel);
    // Positions inside the card are its own, not the screen's: x = 450 is the middle of its 900
    // width, and Yes and No sit 150 to either side of that.
    GameObject& box = card(w, "ConsentCard", panel, {640, 350}, {900, 470}, kCard);
    iconImage(w, "Shield", box, {450, 400}, {84, 84}, Icon::Shield, kGold);
    label(w, "Question", box, {450, 318}, {860, 56}, "Can we show you ads that fit your interests?", 32,
          kGold)
        .font = boldFont();
    label(w, "Explanation", box, {450, 215}, {760, 130},
          "Hunting Ground is free because it shows ads. With your consent our ad partners may use data from "
          "this device to pick ads that suit you. Without it you still see ads, only less personal ones.",
          23, kParchment);
    label(w, "Note", box, {450, 130}, {760, 30},
          "You can play all the same, and change your answer in the settings.", 20,
          {0.78f, 0.74f, 0.66f, 1.0f});
    auto& yes = button(w, "Yes", box, {300, 62}, {240, 78}, "Yes", kYes);
    auto& no = button(w, "No", box, {600, 62}, {240, 78}, "No", kNo);
    for (auto* b : {&yes, &no}) {
        // If no caption is found, the button is left as button() made it.
        if (auto* caption = b->gameObject().GetComponentInChildren<engine::Text>(true)) {
            caption->font = boldFont();
            caption->fontSize = 32;
        }
    }
    // The listeners outlive this call, so each holds its own copy of a Ref to the manager.
    const engine::Ref<game::UserConsentManager> m = manager;
    yes.onClick.AddListener([m] { m->OnClickYes(); });
    no.onClick.AddListener([m] { m->OnClickNo(); });
    return panel;
}

} // namespace

game::AdPlugin& addAdPlugin(engine::World& w) {
    // Runs on each call, ahead of the early return, so the settings are loaded before an AdPlugin
    // component is added.
    game::MediationSettings::EnsureLoaded();
    // The plug-in outlives a scene, so a later scene that asks for it, such as the ads demo, gets
    // the running one and no duplicate is made.
    if (auto* running = game::AdPlugin::instance()) {
        return *running;
    }
    return w.CreateGameObject("AdPlugin").AddComponent<game::AdPlugin>();
}

void buildConsentScene(engine::World& w) {
    auto& cam = w.CreateGameObject("ConsentCamera").AddComponent<engine::Camera>();
    cam.clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam.backgroundColor = kNight;

    addAdPlugin(w);
    // Beside the panel, never on or under it: answering hides the panel, and that must not stop the step.
    auto& manager = w.CreateGameObject("UserConsentManager").AddComponent<game::UserConsentManager>();
    // A scene name, so it must match the MainMenu entry in the build list.
    manager.nextScene = "MainMenu";
    manager.Background = buildBackground(w);
    manager.TermsPanel = buildTermsPanel(w, manager);
}

} // namespace hg::content
