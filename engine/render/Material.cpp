/*
 * Stores named colours and floats in two separate maps, with "_Color" routed to the public color
 * member so that both ways of access agree.
 */
#include "engine/render/Material.h"

namespace hg::engine {

void Material::SetColor(std::string_view property, const glm::vec4& c) {
    if (property == "_Color") {
        color = c;
        return;
    }
    // Replaces the value if the name is already there.
    colors_.insert_or_assign(std::string(property), c);
}

glm::vec4 Material::GetColor(std::string_view property, const glm::vec4& fallback) const {
    if (property == "_Color") {
        return color;
    }
    // The map's transparent comparison finds a string_view without building a string.
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
    floats_.insert_or_assign(std::string(property), v);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    // True for "_Color" even if nobody set it.
    return property == "_Color" || colors_.contains(property) || floats_.contains(property);
}

} // namespace hg::engine
