#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SavedKeys.h"

#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// What sets one selection screen apart from the other; everything else is SelectionScreen.
struct SelectionKind {
    std::string_view className;
    // How its log lines name one entry ("no gun 5").
    std::string_view itemName;
    // Where the choice is saved.
    SavedInt choice;
};

// A screen that steps through display models with two arrows or a button per model, saves the model shown as
// the choice as soon as it is shown if it is unlocked, and unlocks a locked one with a rewarded video: while
// the model shown is locked, the video button stands in place of the confirm button.
class SelectionScreen : public engine::Component {
public:
    // "Watch a video to unlock", shown while the model shown is locked.
    engine::Ref<engine::GameObject> VideoBtn;

    void OnEnable() override;
    void OnDisable() override;

    void LeftBtnPrss();
    void RightBtnPressed();
    void ChangeWeaponByIndex(int index);
    void WatchVideoToUnlockGuns();

protected:
    // The member's own fields, under the names its scene gives them: the container of the models, one model
    // per entry, and the confirm button.
    SelectionScreen(const SelectionKind& kind, engine::Ref<engine::GameObject>& container,
                    std::vector<engine::Ref<engine::GameObject>>& models,
                    engine::Ref<engine::GameObject>& confirm);

    // The saved unlock state brought up to date as the screen opens, the current entry already read.
    virtual void Opened() = 0;
    // Whether the current entry is locked.
    virtual bool Locked() const = 0;
    // Saves the current entry as unlocked.
    virtual void SaveUnlocked() = 0;

    template <class T> static engine::MethodTable MethodsOf() {
        return engine::MethodTable::of<T>()
            .Add("LeftBtnPrss", &SelectionScreen::LeftBtnPrss)
            .Add("RightBtnPressed", &SelectionScreen::RightBtnPressed)
            .Add("ChangeWeaponByIndex", &SelectionScreen::ChangeWeaponByIndex)
            .Add("NextBtnPressed", &T::NextBtnPressed)
            .Add("WatchVideoToUnlockGuns", &SelectionScreen::WatchVideoToUnlockGuns);
    }

    int current = 0;
    bool isLocked = false;

private:
    void CheckWeeaponStatus();
    void ShowModel();
    // A rewarded video was watched to its end: the entry shown is unlocked and chosen.
    void UnlockSelected();

    const SelectionKind& kind_;
    engine::Ref<engine::GameObject>& container_;
    std::vector<engine::Ref<engine::GameObject>>& models_;
    engine::Ref<engine::GameObject>& confirm_;
};

} // namespace hg::game
