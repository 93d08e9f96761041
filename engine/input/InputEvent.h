#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace hg::engine {

// One thing the player did, as a backend or a script reports it. Positions are screen pixels, origin bottom
// left, y up. Keys go by name ("escape" is the back key; "a", "space", "left shift"...).
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerMove,
        PointerDown,
        PointerUp,
        TouchBegan,
        TouchMoved,
        TouchEnded
    };

    Type type = Type::PointerMove;
    std::string key;
    glm::vec2 position{0.0f, 0.0f};
    int button = 0;   // mouse button: 0 left (and the first finger), 1 right, 2 middle
    int fingerId = 0; // touches

    static InputEvent KeyDown(std::string k) { return {Type::KeyDown, std::move(k)}; }
    static InputEvent KeyUp(std::string k) { return {Type::KeyUp, std::move(k)}; }
    static InputEvent PointerMove(glm::vec2 p) { return {Type::PointerMove, {}, p}; }
    static InputEvent PointerDown(glm::vec2 p, int b = 0) { return {Type::PointerDown, {}, p, b}; }
    static InputEvent PointerUp(glm::vec2 p, int b = 0) { return {Type::PointerUp, {}, p, b}; }
    static InputEvent TouchBegan(int id, glm::vec2 p) { return {Type::TouchBegan, {}, p, 0, id}; }
    static InputEvent TouchMoved(int id, glm::vec2 p) { return {Type::TouchMoved, {}, p, 0, id}; }
    static InputEvent TouchEnded(int id, glm::vec2 p) { return {Type::TouchEnded, {}, p, 0, id}; }
};

} // namespace hg::engine
