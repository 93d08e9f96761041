#pragma once

#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hg::engine {

// How a surface looks: a shader name, a main colour, an optional texture and a few named extras (the sky's
// horizon colour, say). Materials are shared by reference: every renderer, text or sky holding the same
// MaterialRef sees a change at once.
class Material {
public:
    std::string name;
    std::string shader = "Lit"; // "Lit", "Unlit", "Skybox", "Text", ... as the renderer knows them
    glm::vec4 color{1.0f};
    TextureRef mainTexture;

    Material() = default;
    explicit Material(std::string n, const glm::vec4& c = glm::vec4(1.0f), std::string s = "Lit")
        : name(std::move(n)), shader(std::move(s)), color(c) {}

    // Named extras; an unknown name reads as the fallback.
    void SetColor(std::string_view property, const glm::vec4& c);
    glm::vec4 GetColor(std::string_view property, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

private:
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(std::string name, const glm::vec4& color = glm::vec4(1.0f),
                                std::string shader = "Lit") {
    return std::make_shared<Material>(std::move(name), color, std::move(shader));
}

} // namespace hg::engine
