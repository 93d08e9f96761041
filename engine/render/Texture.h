#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hg::engine {

// An image in memory, 8-bit RGBA rows from the bottom up; the renderer uploads it on first use.
class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    Texture() = default;
    Texture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), pixels(size()) {}

    std::size_t size() const {
        return width > 0 && height > 0
                   ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4
                   : 0;
    }
    bool Valid() const { return width > 0 && height > 0 && pixels.size() == size(); }
    // Bumped by whoever changes the pixels, so the renderer knows to upload them again.
    std::uint64_t version = 0;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace hg::engine
