/*
 * Keeps one GL texture for each source texture and hands out its id, uploading again when the
 * pixels' version changes or another texture now lives at the same address. get stamps an entry
 * with the frame of its last use, and Collect deletes those whose owner is gone or whose stamp is
 * too old. An id is therefore good for the current frame and should be asked for again in the
 * next.
 */
#include "engine/platform/GlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/MipChain.h"

#include <epoxy/gl.h>

namespace hg::engine {

namespace {
constexpr long kUnusedFrames = 600;
}

unsigned GlTextureCache::get(const TextureRef& texture, long frame) {
    if (!texture) {
        return 0;
    }
    if (!texture->Valid()) {
        if (warned_.insert(texture->name).second) {
            Debug::Log(fmt::format("Renderer: texture '{}' has {} bytes for {}x{} pixels; drawn without it",
                                   texture->name, texture->pixels.size(), texture->width, texture->height));
        }
        return 0;
    }
    Entry& e = entries_[texture.get()];
    // The map key is a bare address, which a new texture can take over from a dead one. The weak
    // owner tells them apart, and the GL name is reused for the new pixels.
    if (e.id == 0 || e.owner.lock() != texture || e.version != texture->version) {
        if (e.id == 0) {
            glGenTextures(1, &e.id);
        }
        e.owner = texture;
        e.version = texture->version;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels.data());
        // Sizes that MipChain covers get its levels, numbered from 1 below the full picture.
        // Others leave the work to the driver.
        if (MipChain::Covers(texture->width, texture->height)) {
            int level = 0;
            for (const auto& l : MipChain::Below(texture->width, texture->height, texture->pixels)) {
                glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, l.width, l.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, l.pixels.data());
            }
        } else {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    e.lastUsed = frame;
    return e.id;
}

void GlTextureCache::Collect(long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired() || frame - it->second.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Deleting GL names needs the context current, also when the destructor calls this.
void GlTextureCache::Clear() {
    for (auto& [_, e] : entries_) {
        if (e.id != 0) {
            glDeleteTextures(1, &e.id);
        }
    }
    entries_.clear();
}

} // namespace hg::engine
