/*
 * Returns a list of six steps that make a level's sounds and screen textures; nothing is made
 * until the caller runs them, and their results are dropped here because the caches keep them.
 */
#include "content/levels/LevelPreparation.h"

#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"

namespace hg::content {

std::vector<std::function<void()>> levelPreparation() {
    return {
        [] {
            // Both themes are needed: the level plays theme 0 and puts theme 1 second in its music
            // list.
            makeThemeMusic(0);
            makeThemeMusic(1);
        },
        [] {
            makeRifleShot();
            makeBulletHum();
            makeBulletImpact();
            makeGroundHit();
            makeScopeOpen();
            makeScopeClose();
            makeSliderTick();
        },
        [] {
            makeWolfHowl();
            makeBearRoar();
            makeLionRoar();
            makeSnarl();
            makeDeathCry();
            makeBodyFall();
        },
        [] {
            makeGoatBleat();
            makeSheepBleat();
            makeStagBell();
            makeCowMoo();
            makeZebraBark();
        },
        [] {
            makeButtonClick();
            makeRewardChime();
            makeMetalClang();
            makeCageThud();
            makeFemaleCry();
            makeMaleCry();
            makeWaveCleared();
            makeLevelWon();
            makeLevelFailed();
            // Covers voices 0 to 2, the same three that buildLevelSettings asks for.
            for (int voice = 0; voice < 3; ++voice) {
                makeAlertBeep(voice);
            }
        },
        [] {
            makeScopeOverlay();
            makeBlack();
            makeRoundDot();
        },
    };
}

} // namespace hg::content
