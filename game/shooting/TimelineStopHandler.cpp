/*
 * While enabled, listens for its timeline's stopped event and answers it by having the bullet
 * controller on the same object destroy the enemy. The subscription is made and dropped through
 * director, so that reference should stay the same between enabling and disabling.
 */
#include "game/shooting/TimelineStopHandler.h"

#include "engine/animation/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shooting/AR_BulletController.h"

namespace hg::game {

using engine::Debug;

void TimelineStopHandler::OnEnable() {
    if (engine::TimelinePlayer* timeline = director.get()) {
        timeline->stopped.Add(this, &TimelineStopHandler::OnTimelineStopped);
    } else {
        Debug::Logf("TimelineStopHandler on '{}': no timeline set; the bullet's hit will not be delivered",
                    gameObject().name);
    }
}

void TimelineStopHandler::OnDisable() {
    if (engine::TimelinePlayer* timeline = director.get()) {
        timeline->stopped.Remove(this, &TimelineStopHandler::OnTimelineStopped);
    }
}

void TimelineStopHandler::OnTimelineStopped(engine::TimelinePlayer& timeline) {
    timeline.Stop();
    auto* bullet = gameObject().GetComponent<AR_BulletController>();
    if (bullet) {
        bullet->DestroyEnemy();
    } else {
        Debug::Logf("TimelineStopHandler on '{}': no AR_BulletController beside it", gameObject().name);
    }
    if (&timeline == director.get()) {
        director->Stop();
    }
    // Comes last, after the hit is delivered, and also when no controller was found, so the object
    // is put away either way.
    gameObject().SetActive(false);
}

} // namespace hg::game
