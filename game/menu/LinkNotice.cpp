/*
 * Tries to open a link and, when that fails, shows a message on a panel that a timed routine hides
 * again. openLink is the way in: it looks for a notice in the current world and falls back to the
 * log. Show and HideLater share the handle of the running countdown.
 */
#include "game/menu/LinkNotice.h"

#include "engine/app/Application.h"
#include "engine/app/LinkPolicy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace hg::game {

std::string LinkNotice::TextFor(std::string_view url) {
    if (url.empty()) {
        return "Could not open the link: it has no address.";
    }
    return fmt::format("Could not open the link:\n{}", engine::LinkPolicy::Printable(url));
}

void LinkNotice::Show(std::string_view url) {
    if (engine::Text* t = message.get()) {
        t->text = TextFor(url);
    }
    if (engine::GameObject* p = panel.get()) {
        p->SetActive(true);
    }
    // A new failure restarts the countdown, or the old routine would hide the new message early.
    // With showSeconds at 4, a second failure after 3 seconds keeps the panel up until 7.
    if (hiding) {
        StopRoutine(hiding);
    }
    hiding = StartRoutine(HideLater(), "HideLater");
}

engine::Routine LinkNotice::HideLater() {
    co_await engine::WaitForSecondsRealtime{showSeconds};
    if (engine::GameObject* p = panel.get()) {
        p->SetActive(false);
    }
    // Forgets the finished routine, so the next Show has nothing to stop.
    hiding = {};
}

bool openLink(std::string_view url) {
    if (engine::Application::OpenURL(url)) {
        return true;
    }
    engine::World* w = engine::World::CurrentOrNull();
    LinkNotice* notice = w ? w->FindObjectOfType<LinkNotice>() : nullptr;
    if (notice) {
        notice->Show(url);
    } else {
        engine::Debug::Log("Could not open a link, and there is no notice to say so");
    }
    return false;
}

} // namespace hg::game
