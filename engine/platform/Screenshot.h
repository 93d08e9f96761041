#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hg::engine {

class GlRenderer;

// Frames to PNG files.
class Screenshot {
public:
    // RGBA pixels, the top row first. False, with a log line, for a size that does not match or a file that
    // cannot be written.
    static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                         int height);
    // The renderer's last frame.
    static bool Capture(const GlRenderer& renderer, const std::string& path);
};

} // namespace hg::engine
