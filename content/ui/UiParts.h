#pragma once

#include "content/ui/Icons.h"
#include "engine/render/Font.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace hg::engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
} // namespace hg::engine

namespace hg::content {

// The pieces the game's screens are made of, in 1280x720 reference pixels from the bottom left.
engine::GameObject& canvas(engine::World& w, const char* name, int order, bool active);
engine::GameObject& element(engine::World& w, const std::string& name, engine::GameObject& parent,
                            glm::vec2 at, glm::vec2 size);
engine::Image& image(engine::GameObject& g, const glm::vec4& colour, bool catchesPointer = true);
engine::Text& label(engine::World& w, const std::string& name, engine::GameObject& parent, glm::vec2 at,
                    glm::vec2 size, const std::string& text, int fontSize,
                    const glm::vec4& colour = {1, 1, 1, 1});
// The caption is relative to the button, which is where the parent's rectangle puts it.
engine::Button& button(engine::World& w, const char* name, engine::GameObject& parent, glm::vec2 at,
                       glm::vec2 size, const std::string& caption, const glm::vec4& colour);
// A dark veil over the whole screen that also keeps the pointer off what lies below.
engine::GameObject& dimPanel(engine::World& w, engine::GameObject& screen, float darkness = 0.82f);

// The bold face for titles and big captions, one font shared by them all.
const engine::FontRef& boldFont();
// `t` in the bold face.
engine::Text& bold(engine::Text& t);
// A rounded card: a panel that groups a screen's content and keeps the pointer off the scene behind it.
engine::GameObject& card(engine::World& w, const std::string& name, engine::GameObject& parent, glm::vec2 at,
                         glm::vec2 size, const glm::vec4& colour);
// An icon drawn in the image's colour; it lets the pointer through to the control it sits on.
engine::Image& iconImage(engine::World& w, const std::string& name, engine::GameObject& parent, glm::vec2 at,
                         glm::vec2 size, Icon icon, const glm::vec4& colour = {1, 1, 1, 1});
// A button showing an icon, with an optional caption under the icon.
engine::Button& iconButton(engine::World& w, const char* name, engine::GameObject& parent, glm::vec2 at,
                           glm::vec2 size, Icon icon, const glm::vec4& colour,
                           const std::string& caption = {});

// A wide button with an icon on its left and a bold caption beside it.
engine::Button& wideButton(engine::World& w, const char* name, engine::GameObject& parent, glm::vec2 at,
                           glm::vec2 size, Icon icon, const std::string& caption, const glm::vec4& colour);

} // namespace hg::content
