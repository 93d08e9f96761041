#pragma once

#include "engine/platform/FontAtlas.h"
#include "engine/platform/GlProgram.h"
#include "engine/platform/GlShaders.h"
#include "engine/ui/GuiDrawCommand.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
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

    bool init(GlShaders::Dialect dialect);
    // Returns the number of quads drawn.
    int render(World& world, int width, int height, GlTextureCache& textures, long frame);

    // A rectangle in target pixels, y up.
    struct Box {
        float x, y, w, h;
    };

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

    void shape(const Box& b, const glm::vec4& top, const glm::vec4& bottom, float radius, float softness,
               unsigned texture = 0, glm::vec4 uv = {0, 0, 1, 1}, const Fill* fill = nullptr);
    void text(std::string_view s, FontAtlas::Face face, float size, const Box& b, TextAnchor anchor,
              bool wrap, const glm::vec4& color);
    void useTexture(unsigned texture);
    void flush();

    void drawCanvasObject(GameObject& g, const Canvas& canvas);
    void drawCommand(const GuiDrawCommand& c);
    void raisedButton(const Box& b, const glm::vec4& color, float radius, bool pressed, bool raised);
    Box toTarget(const Rect& screenRect) const;

    GlProgram program_;
    int screenUniform_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned atlasTexture_ = 0;
    std::size_t indexQuads_ = 0;
    std::shared_ptr<const FontAtlas> atlas_;
    std::vector<Vertex> vertices_;
    unsigned batchTexture_ = 0;
    int quads_ = 0;
    // Per frame
    GlTextureCache* textures_ = nullptr;
    long frame_ = 0;
    float scaleX_ = 1, scaleY_ = 1; // screen pixels to target pixels
    float uiScale_ = 1;             // reference pixels to target pixels, for sizes of the look
    int targetW_ = 0, targetH_ = 0;
};

} // namespace hg::engine
