/*
 * Steps through a list of models and keeps the confirm button, the video button and the saved
 * choice in line with the model shown. The arrows and the per-model buttons change current and
 * then go through CheckWeeaponStatus, which asks the derived class whether the entry is locked. A
 * locked entry is unlocked by UnlockSelected, reached from the reward callback or directly in the
 * editor.
 */
#include "game/menu/SelectionScreen.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/menu/MenuHelpers.h"

#include <algorithm>

namespace hg::game {

// The references bind to fields of the derived object, which are not constructed yet at this
// point, so the constructor must not read them. kind is held by reference too and has to outlive
// the screen.
SelectionScreen::SelectionScreen(const SelectionKind& kind, engine::Ref<engine::GameObject>& container,
                                 std::vector<engine::Ref<engine::GameObject>>& models,
                                 engine::Ref<engine::GameObject>& confirm)
    : kind_(kind), container_(container), models_(models), confirm_(confirm) {}

void SelectionScreen::OnEnable() {
    // Rewards reach the screen only while it is up.
    if (AdPlugin* ads = AdPlugin::instance()) {
        ads->rewardComplete.Add(this, &SelectionScreen::UnlockSelected);
    }
    // A saved entry past the list (the classic store numbers guns 1..3 in the same key) gives the first.
    current = savedIndexOrFirst(kind_.choice.Get(0), models_.size(), kind_.choice.name, kind_.className);
    // current has to be set before this call, since Opened may use it.
    Opened();
    ShowModel();
    container_->SetActive(true);
    // Locked() is not asked on opening: this class saves a choice only for an entry that is
    // unlocked.
    VideoBtn->SetActive(false);
}

void SelectionScreen::OnDisable() {
    if (AdPlugin* ads = AdPlugin::instance()) {
        ads->rewardComplete.Remove(this, &SelectionScreen::UnlockSelected);
    }
    // OnEnable does not touch the confirm button, so one hidden by a locked entry is put back here
    // for the next opening.
    setActiveIfAlive(confirm_, true);
    setActiveIfAlive(VideoBtn, false);
    setActiveIfAlive(container_, false);
}

void SelectionScreen::ShowModel() {
    for (auto& model : models_) {
        model->SetActive(false);
    }
    // With an empty list current is 0 and names nothing, so no model is shown.
    if (inList(current, models_.size())) {
        models_[static_cast<std::size_t>(current)]->SetActive(true);
    }
}

void SelectionScreen::LeftBtnPrss() {
    menuClick();
    current = std::max(current - 1, 0);
    CheckWeeaponStatus();
}

void SelectionScreen::RightBtnPressed() {
    menuClick();
    // Stops at the last entry without wrapping: with 3 models, 2 + 1 is cut back to 2. For an
    // empty list the inner min gives -1, which the outer max raises to 0.
    current = std::max(std::min(current + 1, static_cast<int>(models_.size()) - 1), 0);
    CheckWeeaponStatus();
}

void SelectionScreen::ChangeWeaponByIndex(int index) {
    menuClick();
    if (!inList(index, models_.size())) {
        engine::Debug::Logf("{}: no {} {} (the list has {}), ignored", kind_.className, kind_.itemName, index,
                            models_.size());
        return;
    }
    current = index;
    CheckWeeaponStatus();
}

// Every change of current ends here. A locked entry returns before the save, so the last unlocked
// choice stays saved while the player browses.
void SelectionScreen::CheckWeeaponStatus() {
    ShowModel();
    isLocked = Locked();
    if (isLocked) {
        confirm_->SetActive(false);
        VideoBtn->SetActive(true);
        return;
    }
    confirm_->SetActive(true);
    VideoBtn->SetActive(false);
    // Showing an unlocked entry is choosing it.
    kind_.choice.Set(current);
}

void SelectionScreen::WatchVideoToUnlockGuns() {
    menuClick();
    if (engine::Application::IsEditor()) {
        UnlockSelected();
        return;
    }
    // The unlock comes through the reward-complete callback, once the video has been watched to its end.
    QuillonAdsHelperClass::ShowRewardedVideo();
}

// Works on current as it is when the reward arrives, not as it was when the video was asked for.
void SelectionScreen::UnlockSelected() {
    if (SoundController* sound = hub().ref_soundController.get()) {
        sound->RewardSound();
    }
    SaveUnlocked();
    confirm_->SetActive(true);
    VideoBtn->SetActive(false);
    kind_.choice.Set(current);
}

} // namespace hg::game
