#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace hg::engine {

// A picture for an image on a canvas: a name, its size in pixels and, when content made one, its pixels.
// Images share sprites by reference.
class Sprite {
public:
    std::string name;
    int width = 0;
    int height = 0;
    TextureRef texture; // may be empty: the image is then drawn as a plain coloured rectangle

    Sprite() = default;
    Sprite(std::string n, int w, int h, TextureRef tex = nullptr)
        : name(std::move(n)), width(w), height(h), texture(std::move(tex)) {}
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef makeSprite(std::string name, int width, int height, TextureRef texture = nullptr) {
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(texture));
}

} // namespace hg::engine
