#pragma once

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
engine::GameObject& dimPanel(engine::World& w, engine::GameObject& screen);

} // namespace hg::content
