#pragma once

// Scene wiring: on the bullet selection panel, inactive when the scene loads; a scene button opens it and
// its own next button closes it (it is not on the bar's panel stack). Set bullets to one display model per
// last-bullet template of the levels, in the same order, bulletContainer, selectBtn and VideoBtn. Bind the
// arrows to LeftBtnPrss / RightBtnPressed, bullet buttons to ChangeWeaponByIndex(index), the select button
// to NextBtnPressed and the watch-video button to WatchVideoToUnlockGuns.

#include "game/menu/SelectionScreen.h"

namespace hg::game {

namespace selection {
inline constexpr SelectionKind Bullet{"BulletSelection", "bullet", SavedKeys::BulletData};
}

// The bullet screen: the last-bullet types, the choice saved under "BulletData". The bullet current when it
// opens is always unlocked.
class BulletSelection final : public SelectionScreen {
public:
    engine::Ref<engine::GameObject> bulletContainer;
    // One display model per bullet type.
    std::vector<engine::Ref<engine::GameObject>> bullets;
    engine::Ref<engine::GameObject> selectBtn;

    BulletSelection() : SelectionScreen(selection::Bullet, bulletContainer, bullets, selectBtn) {}

    // Closes the screen, without a click.
    void NextBtnPressed();

    HG_METHODS()

protected:
    void Opened() override { bulletPref.Set(current, 1); }
    bool Locked() const override { return bulletPref.Get(current, 0) != 1; }
    void SaveUnlocked() override { bulletPref.Set(current, 1); }

private:
    // The per-bullet unlock keys: BulletInfo0, BulletInfo1, ...
    static constexpr SavedIndexedInt bulletPref = SavedKeys::BulletInfo;
};

} // namespace hg::game
