#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hg::engine {

// The UI's two typefaces (regular and bold) as signed-distance glyphs in one single-channel atlas, so a
// glyph drawn at any size keeps a sharp edge, and the text layout over it: lines broken at spaces to fit a
// width, aligned in a rectangle. Built once per process; it holds no GL state.
class FontAtlas {
public:
    enum class Face { Regular, Bold };

    static constexpr int kBaseSize = 32; // glyphs are rasterised at this many pixels per em
    static constexpr int kPadding = 5;   // distance-field spread around each glyph, in base pixels
    // Change of the stored distance per base pixel, on the 0..1 scale the shader reads.
    static constexpr float kDistancePerPixel = 25.6f / 255.0f;

    struct Glyph {
        glm::vec2 uv0{0.0f}, uv1{0.0f}; // top left, bottom right in the atlas
        glm::vec2 offset{0.0f};         // bitmap's top left from the pen, base pixels, y down
        glm::vec2 size{0.0f};           // base pixels
        float advance = 0.0f;
    };

    // A glyph to draw: corners in the layout's space (y up), the atlas corners to match.
    struct Quad {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    };

    // The DejaVu faces from the system's font folder; nullptr (logged) when they cannot be read. With a
    // cache folder set, the atlas built from the same font files and settings is read from there instead
    // of being built again (half of a start-up otherwise).
    static std::shared_ptr<const FontAtlas> Shared();
    // Set before the first shared(); empty (the default) keeps nothing on disk.
    static void SetCacheFolder(std::filesystem::path folder);
    // The atlas as bytes, and back; false for bytes that are not a whole atlas.
    std::vector<std::uint8_t> Serialize() const;
    bool Deserialize(const std::vector<std::uint8_t>& bytes);
    // False, with a log line, when a file is missing or not a font.
    bool build(const std::string& regularPath, const std::string& boldPath);

    int Width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // Falls back to '?' for characters the faces do not hold; nullptr only for an empty atlas.
    const Glyph* glyph(Face f, char32_t c) const;
    float LineHeight(Face f, float size) const;

    // Lays the UTF-8 text out in the box (y up, pixels) at `size` pixels per em. With wrap, lines break at
    // spaces to fit the width (a word longer than the width stays whole); '\n' always breaks.
    std::vector<Quad> Layout(std::string_view text, Face f, float size, const Rect& box, TextAnchor anchor,
                             bool wrap) const;
    // Width of the widest line and the height of all lines, as layout would place them.
    glm::vec2 Measure(std::string_view text, Face f, float size, float wrapWidth = 0.0f) const;

    static std::u32string DecodeUtf8(std::string_view s);

private:
    struct FaceData {
        std::unordered_map<char32_t, Glyph> glyphs;
        std::unordered_map<std::uint64_t, float> kerning; // base pixels, by pair
        float ascent = 0, descent = 0, lineGap = 0;       // base pixels
    };
    struct Line {
        std::u32string text;
        float width = 0;
    };
    std::vector<Line> BreakLines(const std::u32string& text, const FaceData& face, float scale,
                                 float wrapWidth) const;
    float AdvanceOf(const FaceData& face, char32_t c, char32_t next) const;

    std::array<FaceData, 2> faces_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace hg::engine
