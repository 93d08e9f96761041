#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace hg::engine {

// GL textures per Texture, uploaded with mipmaps on first use and again when its version changes.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache() { Clear(); }
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // 0 for no texture or one whose pixels do not match its size (logged once per name).
    unsigned get(const TextureRef& texture, long frame);
    void Collect(long frame);
    void Clear();

private:
    struct Entry {
        unsigned id = 0;
        std::weak_ptr<Texture> owner;
        std::uint64_t version = 0;
        long lastUsed = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    std::set<std::string> warned_;
};

} // namespace hg::engine
