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

// Rearing onto the hind legs, which stand `pivotBack` behind the model's origin: up over the clip's first
// 1.2 s and held, or back down on all fours over its first 1.2 s. Both play once; give them a length past the
// next clip's start to hold the last pose until then.
engine::AnimationClipRef makeRearUpClip(const char* name, float length, float pivotBack);
engine::AnimationClipRef makeRearDownClip(const char* name, float length, float pivotBack);
// Reared up and held there, looping: roaring with the head thrown back, or biting with the head lunging
// and the forepaws clawing.
engine::AnimationClipRef makeRearedRoarClip(const char* name, float length, float pivotBack);
engine::AnimationClipRef makeRearedBiteClip(const char* name, float pivotBack);

} // namespace hg::content
