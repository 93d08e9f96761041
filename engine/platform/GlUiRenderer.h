#pragma once

#include "engine/platform/FontAtlas.h"
#include "engine/platform/GlProgram.h"
#include "engine/platform/GlShaders.h"
#include "engine/render/Texture.h"
#include "engine/ui/GuiDrawCommand.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hg::engine {

class Canvas;
class GameObject;
class GlTextureCache;
class World;

// Draws the retained canvases (back to front) and then the immediate-mode GUI's last pass as one stream of
// quads: rounded panels with soft shadows, images and sprites with their fills, buttons with a raised lip
// that sinks when pressed, pill-shaped slider handles, and distance-field text. Images without a sprite and
// the built-in "box" and "button" styles without a background get this look drawn by code.
class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Init(GlShaders::Dialect dialect);
    // Before the scene: the opaque solid parts of big images (a scope's black surround) into the depth
    // buffer at the near plane, so that the scene under them fails the depth test instead of being shaded.
    // The UI pass still draws them in their place.
    void DrawOccluders(World& world, int width, int height, GlTextureCache& textures, long frame);

    // Whole target pixels, x0 and y0 included, x1 and y1 not.
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    // The part of a width x height target left open by the opaque images that run from an edge right
    // across the screen (a scope's blinds either side of the lens): the UI pass paints everything outside
    // it, so the scene need not be drawn there. The whole target when nothing is so covered.
    PixelRect opening(World& world, int width, int height);
    // Returns the number of quads drawn. `blackOutside`: the target already holds opaque black outside this
    // rectangle, which the UI then does not paint black again (a scope's blinds).
    int render(World& world, int width, int height, GlTextureCache& textures, long frame,
               const PixelRect* blackOutside = nullptr);

    // A rectangle in target pixels, y up.
    struct Box {
        float x, y, w, h;
    };

    // A square picture whose every texel is a function of its distance from the centre, clear in the
    // middle (a lens, a round vignette): that function, linear between these radii (1 is half the width)
    // with these colours (0-1), and beyond the last radius its last colour out to the picture's edges.
    // Empty when the picture is not round.
    struct Rings {
        std::vector<float> radius;
        std::vector<glm::vec4> color;
    };
    static Rings FindRings(const Texture& image);

private:
    struct Vertex {
        glm::vec2 pos, local, uv;
        glm::vec4 color, shape, mode;
    };
    struct Fill {
        float amount = 1.0f;
        float startAngle = 0.0f;
        float direction = 1.0f; // 1 anticlockwise, -1 clockwise
    };

    // `hole`: a part of the box that something opaque drawn later covers, left out.
    void shape(const Box& b, const glm::vec4& top, const glm::vec4& bottom, float radius, float softness,
               unsigned texture = 0, glm::vec4 uv = {0, 0, 1, 1}, const Fill* fill = nullptr,
               const Box* hole = nullptr);
    void text(std::string_view s, FontAtlas::Face face, float size, const Box& b, TextAnchor anchor,
              bool wrap, const glm::vec4& color);
    // A big magnified image drawn as the runs of its grid cells that hold any visible texel, so that the
    // clear parts of an overlay (a scope's view) cost no fragments; a round one as its rings.
    void SparseImage(const Box& b, const glm::vec4& color, unsigned texture, const TextureRef& image);
    // Per image, what each of its cells on a square grid holds (one texel of margin for the filtering):
    // nothing visible, one colour, or detail; rebuilt when the image changes.
    struct Cell {
        enum class Kind { Clear, Solid, Textured } kind = Kind::Clear;
        glm::vec4 color{0.0f};
    };
    struct Coverage {
        std::weak_ptr<Texture> image;
        std::uint64_t version = 0;
        std::vector<Cell> cells;
        Rings rings;
    };
    const Coverage& coverage(const TextureRef& image);
    // A round picture as bands of quads shaded at their corners, and the surround to the box's edges as
    // one colour: no texture read for any pixel.
    void RingImage(const Box& b, const glm::vec4& color, const Coverage& cover);
    void SolidRect(const Box& b, const glm::vec4& color);
    // Whether an opaque run of this colour is still to be drawn, cut to what of it is: black need not be
    // painted where the target already holds it and nothing of the UI has been drawn under it yet.
    bool BlackToPaint(Box& b, const glm::vec4& color) const;
    void UseTexture(unsigned texture);
    // Draws the quads gathered so far; `flat` with the plain-colour program the caller has bound.
    void Flush(bool flat = false);
    // Which of the variants draws a quad, from its first vertex.
    static int VariantOf(const Vertex& v);

    void DrawCanvasObject(GameObject& g, const Canvas& canvas);
    void DrawCommand(const GuiDrawCommand& c);
    void RaisedButton(const Box& b, const glm::vec4& color, float radius, bool pressed, bool raised);
    Box ToTarget(const Rect& screenRect) const;
    void begin(int width, int height, GlTextureCache& textures, long frame);

    // Shapes, filled shapes, textured shapes, filled textured shapes, glyphs, plain textures.
    static constexpr int kVariants = 6;
    static constexpr const char* kVariantNames[kVariants] = {"ui",        "uifill",  "uitexshape",
                                                             "uitexfill", "uiglyph", "uitexture"};
    GlProgram variants_[kVariants];
    int boundVariant_ = -1;
    GlProgram flat_;
    int flatScreenUniform_ = -1;
    int flatDepthUniform_ = -1;
    bool occluding_ = false; // drawOccluders is walking: only the solid runs, into depth
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned atlasTexture_ = 0;
    std::size_t indexQuads_ = 0;
    std::shared_ptr<const FontAtlas> atlas_;
    std::vector<Vertex> vertices_;
    std::unordered_map<const Texture*, Coverage> coverage_;
    unsigned batchTexture_ = 0;
    int quads_ = 0;
    // Per frame
    std::optional<PixelRect> blackOutside_;
    std::vector<Box> painted_; // round each draw so far this frame, while blackOutside_ is set
    GlTextureCache* textures_ = nullptr;
    long frame_ = 0;
    float scaleX_ = 1, scaleY_ = 1; // screen pixels to target pixels
    float uiScale_ = 1;             // reference pixels to target pixels, for sizes of the look
    int targetW_ = 0, targetH_ = 0;
};

} // namespace hg::engine
