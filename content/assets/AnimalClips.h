#pragma once

#include "engine/animation/AnimationClip.h"

namespace hg::content {

// The animals' clips, posing the parts of makeAnimalModel. Each is made once per name and length and shared:
// the clip players keep their own state.

// Legs swing in diagonal pairs; the running clip is the same gait, shorter and wider.
engine::AnimationClipRef makeWalkClip(const char* name, float length, float swingDegrees);
// Standing, the head turning slowly.
engine::AnimationClipRef makeIdleClip(const char* name);
// The head lunging down and forward, over and over.
engine::AnimationClipRef makeAttackClip(const char* name);
// The head thrown back and held, once.
engine::AnimationClipRef makeRoarClip(const char* name, float length);
// The body tipping over onto its side and staying there.
engine::AnimationClipRef makeDieClip(const char* name, float length);

} // namespace hg::content
