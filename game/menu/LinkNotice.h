#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace hg::engine {
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::game {

// Tells the player on screen that a link could not be opened, with its address, for a few seconds.
class LinkNotice final : public engine::Component {
public:
    // The notice's panel, hidden until a link fails, and its text.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;
    // Real seconds the notice stays up.
    float showSeconds = 4.0f;

    void Show(std::string_view url);

    // What the notice says for `url`.
    static std::string TextFor(std::string_view url);

private:
    engine::Routine HideLater();

    engine::RoutineHandle hiding;
};

// Opens `url` in the system's browser or store; when that fails, the scene's LinkNotice says so. True when
// the link was opened.
bool openLink(std::string_view url);

} // namespace hg::game
