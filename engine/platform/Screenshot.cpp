/*
 * Checks that a pixel buffer fits its stated size and writes it as a PNG through stb_image_write,
 * whose implementation is compiled into this source.
 */
#include "engine/platform/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/platform/GlRenderer.h"

// Kept private to this file, so no other part of the program can clash with these symbols.
#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace hg::engine {

bool Screenshot::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                          int height) {
    // The signs are tested before the casts, where a negative side would turn into a huge size. A
    // 2x3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Debug::Log(fmt::format("Screenshot: {} bytes do not make a {}x{} picture; {} not written",
                               rgba.size(), width, height, path));
        return false;
    }
    // The last argument is the length of a row in bytes; stb returns 0 on failure.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Debug::Log(fmt::format("Screenshot: cannot write {}", path));
        return false;
    }
    Debug::Log(fmt::format("Screenshot: wrote {} ({}x{})", path, width, height));
    return true;
}

bool Screenshot::Capture(const GlRenderer& renderer, const std::string& path) {
    return WritePng(path, renderer.ReadPixels(), renderer.Width(), renderer.height());
}

} // namespace hg::engine
