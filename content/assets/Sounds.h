#pragma once

#include "engine/audio/AudioClip.h"

namespace hg::content {

// The game's sounds, synthesised at start-up: short mono clips at a low sample rate, each made once and
// shared by every source that plays it.

// The player's rifles and bullets.
engine::ClipRef makeRifleShot();
engine::ClipRef makeBulletHum();
engine::ClipRef makeBulletImpact();
// A bullet landing in the ground: a dull thump with a spray of grit.
engine::ClipRef makeGroundHit();
// The scope: a click and a short slide as it comes up, a softer click as it goes down.
engine::ClipRef makeScopeOpen();
engine::ClipRef makeScopeClose();
// One stop of the zoom slider: a tiny dry tick.
engine::ClipRef makeSliderTick();
// The soldiers' rifle: sharper and shorter than the player's, with a crack on top.
engine::ClipRef makeSoldierShot();

// The wild animals: the wolf's howl, the bear's and the lion's roars, their attack snarl and death cry.
engine::ClipRef makeWolfHowl();
engine::ClipRef makeBearRoar();
engine::ClipRef makeLionRoar();
engine::ClipRef makeSnarl();
engine::ClipRef makeDeathCry();
// A heavy body dropping to the ground.
engine::ClipRef makeBodyFall();

// The tame animals' calls, which they also make when they die.
engine::ClipRef makeGoatBleat();
engine::ClipRef makeSheepBleat();
engine::ClipRef makeStagBell();
engine::ClipRef makeCowMoo();
engine::ClipRef makeZebraBark();

// The sound controller's effects and music.
engine::ClipRef makeButtonClick();
engine::ClipRef makeRewardChime();
engine::ClipRef makeMetalClang();
engine::ClipRef makeCageThud();
engine::ClipRef makeFemaleCry();
engine::ClipRef makeMaleCry();
engine::ClipRef makeAlertBeep(int voice);
// The ends of a wave and of a stage: two notes up, a fanfare, a falling lament.
engine::ClipRef makeWaveCleared();
engine::ClipRef makeLevelWon();
engine::ClipRef makeLevelFailed();
// A short looping theme; `variant` picks one of the playlist's tunes.
engine::ClipRef makeThemeMusic(int variant);

} // namespace hg::content
