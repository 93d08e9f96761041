#pragma once

#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace hg::engine {

// A typeface for texts. Its material is shared by every text drawn in the font: changing the material's
// colour recolours all of them at once.
class Font {
public:
    std::string name;
    int fontSize = 14; // pixels at the reference resolution
    MaterialRef material;

    explicit Font(std::string n, int size = 14)
        : name(std::move(n)), fontSize(size),
          material(makeMaterial(name + " Material", glm::vec4(1.0f), "Text")) {}
};

using FontRef = std::shared_ptr<Font>;

} // namespace hg::engine
