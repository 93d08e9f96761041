/*
 * Obtains the player's consent once, then starts the ads and the next scene through a chain of
 * delayed calls. In the first scene a saved answer or a click leads to LoadNextScene, which
 * initialises the ads, and from there to Loading, which changes the scene. The answer goes to the
 * saved keys for later runs and to MediationSettings for this one.
 */
#include "game/ads/UserConsentManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/core/SavedKeys.h"

namespace hg::game {

const engine::MethodTable& UserConsentManager::methods() {
    // Invoke names its targets by string, so LoadNextScene and Loading must keep these entries for
    // the delayed steps to run.
    static const engine::MethodTable t = engine::MethodTable::of<UserConsentManager>()
                                             .Add("OnClickYes", &UserConsentManager::OnClickYes)
                                             .Add("OnClickNo", &UserConsentManager::OnClickNo)
                                             .Add("LoadNextScene", &UserConsentManager::LoadNextScene)
                                             .Add("Loading", &UserConsentManager::Loading);
    return t;
}

std::optional<bool> UserConsentManager::SavedConsent() {
    // userConsent alone reads 0 both for "no" and for never asked. TermsShown tells them apart: 0
    // gives no answer, while 1 with userConsent 0 gives false.
    if (SavedKeys::TermsShown.Get(0) == 0) {
        return std::nullopt;
    }
    return SavedKeys::userConsent.Get(0) == 1;
}

bool UserConsentManager::InFirstScene() {
    return engine::Scenes::ActiveSceneIndex() == 0;
}

void UserConsentManager::Awake() {
    // On or under the panel, the answer would switch this component off with the panel and the delayed
    // scene load would never come.
    if (auto* panel = TermsPanel.get()) {
        // Starts at this object's own transform and climbs to the root, so it finds the panel both
        // here and on an ancestor. It only logs.
        for (engine::Transform* t = &transform(); t; t = t->Parent()) {
            if (&t->gameObject() == panel) {
                engine::Debug::Log(
                    "UserConsentManager sits on its TermsPanel: answering would stop the start-up");
                break;
            }
        }
    }
}

void UserConsentManager::Start() {
    if (!InFirstScene()) {
        Background->SetActive(false);
        return;
    }
    const auto consent = SavedConsent();
    if (!consent) {
        TermsPanel->SetActive(true);
        return;
    }
    // The settings begin each run with consent false, so the saved answer must be copied before
    // LoadNextScene reads it.
    MediationSettings::userConsent = *consent;
    Invoke("LoadNextScene", 2.0f);
}

void UserConsentManager::OnClickYes() {
    Answer(true);
}

void UserConsentManager::OnClickNo() {
    Answer(false);
}

void UserConsentManager::Answer(bool agreed) {
    // Written before TermsShown, the key that makes it count: with only this one saved, the next
    // run asks again.
    SavedKeys::userConsent.Set(agreed ? 1 : 0);
    SavedKeys::TermsShown.Set(1);
    MediationSettings::userConsent = agreed;
    engine::Debug::Logf("User consent {}", agreed ? 1 : 0);
    TermsPanel->SetActive(false);
    // In a later scene the game is already under way, so the answer is stored without a scene
    // change.
    if (InFirstScene()) {
        Invoke("LoadNextScene", 1.0f);
    }
}

void UserConsentManager::LoadNextScene() {
    if (auto* plugin = AdPlugin::instance()) {
        // A refusal also starts the ads, with requests marked non-personalised.
        plugin->Initialize(MediationSettings::userConsent);
    } else {
        engine::Debug::Log("No ad plug-in: the game goes on without ads");
    }
    // Scheduled with or without a plug-in. The delays add up to 2 + 5 = 7 after Start with a saved
    // answer, and 1 + 5 = 6 after a click.
    Invoke("Loading", 5.0f);
}

void UserConsentManager::Loading() {
    if (!nextScene.empty()) {
        engine::Scenes::LoadScene(nextScene);
        return;
    }
    auto& scenes = world().scenes();
    const int next = scenes.ActiveSceneIndex() + 1;
    // With 3 scenes, index 0 leads to 1, while index 2 gives 3 and is refused. An active index of
    // -1 gives 0 and is refused too.
    if (next <= 0 || next >= scenes.SceneCount()) {
        engine::Debug::Log("No scene follows the consent scene in the build");
        return;
    }
    scenes.LoadScene(next);
}

} // namespace hg::game
