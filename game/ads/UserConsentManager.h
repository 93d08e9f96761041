#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace hg::game {

// The start-up consent step. In the first scene of the build it asks once per install whether ads may be
// personalised (TermsPanel), or recalls the answer, then initialises the ad plug-in and loads the next scene.
// It must sit beside TermsPanel, not on or under it: answering deactivates the panel, and deactivation would
// cancel the delayed calls that follow.
class UserConsentManager final : public engine::Component {
public:
    engine::Ref<engine::GameObject> TermsPanel;
    engine::Ref<engine::GameObject> Background;
    // The scene loaded after consent; empty: the scene after this one in the build.
    std::string nextScene;

    void Awake() override;
    void Start() override;

    // The player's saved answer: nullopt until the question has been answered ("TermsShown" 0), then
    // true only for a "userConsent" of 1. Any other value is read as declined (non-personalised ads).
    static std::optional<bool> SavedConsent();

    void OnClickYes();
    void OnClickNo();
    void LoadNextScene();
    void Loading();

    HG_METHODS()

private:
    void Answer(bool agreed);
    static bool InFirstScene();
};

} // namespace hg::game
