/*
 * Turns canvas elements and immediate GUI commands into quads, and draws them back to front with
 * blending and no depth test. render walks the canvases first and the GUI commands after them,
 * shape and text append vertices, and Flush draws what is pending whenever the texture or the kind
 * of drawing must change. Large pictures take another path: coverage sorts their areas into clear,
 * solid and textured, so that SparseImage and RingImage can skip or simplify most of the pixels.
 * DrawOccluders and opening use the same analysis before the scene is drawn, to find where the UI
 * will hide it. The pending vertices, the current texture and the scales are shared state, which
 * begin resets for each pass.
 */
#include "engine/platform/GlUiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/GlTextureCache.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hg::engine {

namespace {

constexpr float kCorner = 14.0f; // reference pixels
constexpr float kLip = 4.0f;     // how far a raised button stands above its shadow edge
constexpr int kDefaultGuiFontSize = 16;
constexpr float kPi = 3.14159265f;
// The grid has this many cells a side whatever the picture's size, so 64 x 64 = 4096 cells, each
// standing for 1/64 of the width and height.
constexpr int kCoverGrid = 64;
constexpr float kSparseArea = 256.0f * 256.0f; // target pixels; below this one quad is cheaper
// A round picture's texels may stray this far (of 255) from the colours at their distance from the centre,
// and its bands this far from the texels they stand for.
constexpr float kRoundTolerance = 4.0f;
constexpr float kBandTolerance = 2.0f;
// How far a band's straight sides may fall inside its circle, in target pixels.
constexpr float kRingSag = 0.35f;

// Factors above 1 brighten, with each channel held at 1. Alpha is kept, so a shaded panel stays as
// see-through as it was.
glm::vec4 shade(const glm::vec4& c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

float luminance(const glm::vec4& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The face is chosen by the font's name alone. No font, or a name without "Bold", gives Regular.
FontAtlas::Face faceOf(const FontRef& font) {
    return font && font->name.find("Bold") != std::string::npos ? FontAtlas::Face::Bold
                                                                : FontAtlas::Face::Regular;
}

// The slider or scrollbar an element belongs to, and whether it is that control's handle.
const Selectable* trackControl(GameObject& g, const RectTransform* rt, bool& isHandle) {
    isHandle = false;
    int depth = 0;
    // The walk looks at the element and up to three ancestors, and the nearest control wins. The
    // handle is recognised by its RectTransform, so a label inside the handle finds the control
    // but is not taken for the handle.
    for (Transform* t = &g.transform(); t && depth < 4; t = t->Parent(), ++depth) {
        GameObject& o = t->gameObject();
        if (auto* s = o.GetComponent<Slider>()) {
            isHandle = s->handleRect.get() == rt;
            return s;
        }
        if (auto* s = o.GetComponent<Scrollbar>()) {
            isHandle = s->handleRect.get() == rt;
            return s;
        }
    }
    return nullptr;
}

// The nearest button at or above the element, for labels that sink with their pressed button.
const Button* buttonAbove(GameObject& g) {
    int depth = 0;
    // The element and two ancestors are looked at, so a label nested deeper does not sink with its
    // button.
    for (Transform* t = &g.transform(); t && depth < 3; t = t->Parent(), ++depth) {
        if (auto* b = t->gameObject().GetComponent<Button>()) {
            return b;
        }
    }
    return nullptr;
}

} // namespace

// The vertex array and both buffers are made together in Init, so one test covers the three. The
// atlas texture has its own test because Init goes on without an atlas.
GlUiRenderer::~GlUiRenderer() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    if (atlasTexture_ != 0) {
        glDeleteTextures(1, &atlasTexture_);
    }
}

bool GlUiRenderer::Init(GlShaders::Dialect dialect) {
    // The programs are built before any buffer exists, so a failure here returns with no GL
    // objects of the renderer's own left half set up.
    for (int v = 0; v < kVariants; ++v) {
        const auto src = GlShaders::get(kVariantNames[v], dialect);
        if (!variants_[v].build(kVariantNames[v], src.vertex, src.fragment)) {
            return false;
        }
    }
    const auto flat = GlShaders::get("uiflat", dialect);
    if (!flat_.build("uiflat", flat.vertex, flat.fragment)) {
        return false;
    }
    flatScreenUniform_ = flat_.Uniform("uScreen");
    flatDepthUniform_ = flat_.Uniform("uDepth");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout. It has to be
    // bound before both, and Flush then needs to bind only the array to get them back.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Offsets and sizes go in step, and their position in the lists is the attribute location the
    // shaders read. A new field in Vertex needs an entry in both lists and a higher loop count.
    const std::size_t offsets[] = {offsetof(Vertex, pos),   offsetof(Vertex, local), offsetof(Vertex, uv),
                                   offsetof(Vertex, color), offsetof(Vertex, shape), offsetof(Vertex, mode)};
    const GLint sizes[] = {2, 2, 2, 4, 4, 4};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsets[i]));
    }
    glBindVertexArray(0);

    atlas_ = FontAtlas::Shared();
    // Without an atlas Init still succeeds, and text() then draws nothing.
    if (atlas_) {
        glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // The atlas has one byte per texel. With the default alignment of 4, a width that is not a
        // multiple of 4 would make GL skip bytes between rows and shear the glyphs.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->Width(), atlas_->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas_->Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

// The two axes scale on their own: a 1920 x 1080 screen drawn into a 960 x 1080 target halves x
// and keeps y.
GlUiRenderer::Box GlUiRenderer::ToTarget(const Rect& r) const {
    return {r.x * scaleX_, r.y * scaleY_, r.width * scaleX_, r.height * scaleY_};
}

void GlUiRenderer::DrawOccluders(World& world, int width, int height, GlTextureCache& textures, long frame) {
    auto* ui = world.FindService<UiSystem>();
    if (!ui) {
        return;
    }
    begin(width, height, textures, frame);
    occluding_ = true;
    // The flat program stays bound through the whole pass. SparseImage does not bind it again
    // while occluding_ is set.
    glUseProgram(flat_.Id());
    glUniform2f(flatScreenUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(flatDepthUniform_, -1.0f);
    // GL writes depth only while the depth test is enabled. GL_ALWAYS lets each occluder write
    // whatever the buffer already holds.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // With colour writes off, the pass leaves a mark in the depth buffer alone. The pictures
    // themselves are painted later by render.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (Canvas* canvas : ui->Canvases()) {
        canvas->ForEachObject([&](GameObject& g) {
            auto* rt = g.GetComponent<RectTransform>();
            auto* img = g.GetComponent<Image>();
            // Controls are passed over because DrawCanvasObject may shift or recolour them by
            // state, and filled images because they may show only a part of themselves.
            if (!rt || !img || !img->enabled() || g.GetComponent<Canvas>() || g.GetComponent<Selectable>() ||
                !img->sprite || !img->sprite->texture || img->type == Image::Type::Filled) {
                return;
            }
            // Whatever the draw below lays out as opaque runs (a full-screen picture, the scope's lens and
            // blinds) hides the scene, so the scene need not be drawn there.
            const Box b = ToTarget(rt->ScreenRect());
            const Texture& image = *img->sprite->texture;
            // These size limits match those in DrawCanvasObject. A picture that is drawn there by
            // another path must not hide the scene here.
            if (b.w * b.h >= kSparseArea && b.w >= static_cast<float>(image.width) &&
                b.h >= static_cast<float>(image.height)) {
                const unsigned tex = textures_->get(img->sprite->texture, frame_);
                if (tex != 0) {
                    SparseImage(b, img->color, tex, img->sprite->texture);
                }
            }
        });
    }
    // Anything still pending must not leak into the next pass.
    vertices_.clear();
    occluding_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    // The flat program is still the bound one, so this puts its depth back for the draws that
    // render makes with it.
    glUniform1f(flatDepthUniform_, 0.0f);
}

// Narrows the target to the rectangle that opaque full-length pictures leave uncovered. It begins
// with the whole target and moves an edge inwards for each such picture, so with no UI or an empty
// target size the result is the whole target.
GlUiRenderer::PixelRect GlUiRenderer::opening(World& world, int width, int height) {
    PixelRect open{0, 0, width, height};
    auto* ui = world.FindService<UiSystem>();
    if (!ui || width <= 0 || height <= 0) {
        return open;
    }
    // begin sets the same two scales, but this method does not call it, and ToTarget needs them.
    scaleX_ = static_cast<float>(width) / static_cast<float>(Screen::Width());
    scaleY_ = static_cast<float>(height) / static_cast<float>(Screen::height());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (Canvas* canvas : ui->Canvases()) {
        canvas->ForEachObject([&](GameObject& g) {
            auto* rt = g.GetComponent<RectTransform>();
            auto* img = g.GetComponent<Image>();
            // Only what the render pass lays out as opaque runs with hard edges (see sparseImage).
            if (!rt || !img || !img->enabled() || g.GetComponent<Canvas>() || g.GetComponent<Selectable>() ||
                !img->sprite || !img->sprite->texture || img->type == Image::Type::Filled ||
                img->color.a < 1.0f || !img->sprite->texture->Valid()) {
                return;
            }
            const Box b = ToTarget(rt->ScreenRect());
            const Texture& image = *img->sprite->texture;
            if (b.w * b.h < kSparseArea || b.w < static_cast<float>(image.width) ||
                b.h < static_cast<float>(image.height)) {
                return;
            }
            // The result is one rectangle, so a picture counts only when it spans the target from
            // side to side or from top to bottom. One that does neither would cut a notch that a
            // rectangle cannot describe.
            const bool across = b.x <= 0.0f && b.x + b.w >= w, down = b.y <= 0.0f && b.y + b.h >= h;
            if (!across && !down) {
                return;
            }
            // One clear, textured or see-through cell is enough to reject the picture, since the
            // scene could show through it.
            for (const Cell& cell : coverage(img->sprite->texture).cells) {
                if (cell.kind != Cell::Kind::Solid || cell.color.a < 1.0f) {
                    return;
                }
            }
            // A pixel is painted when its centre lies inside; a pixel's doubt goes to the scene.
            const int lo = static_cast<int>(std::floor((down ? b.x : b.y) + (down ? b.w : b.h) - 0.5f));
            const int hi = static_cast<int>(std::ceil((down ? b.x : b.y) + 0.5f));
            if (down && b.x <= 0.0f) {
                open.x0 = std::max(open.x0, lo);
            } else if (down && b.x + b.w >= w) {
                open.x1 = std::min(open.x1, hi);
            } else if (across && b.y <= 0.0f) {
                open.y0 = std::max(open.y0, lo);
            } else if (across && b.y + b.h >= h) {
                open.y1 = std::min(open.y1, hi);
            }
        });
    }
    // The upper edges are clamped against the lower ones, so pictures that overlap give an empty
    // rectangle and not one of negative size.
    open.x0 = std::clamp(open.x0, 0, width);
    open.y0 = std::clamp(open.y0, 0, height);
    open.x1 = std::clamp(open.x1, open.x0, width);
    open.y1 = std::clamp(open.y1, open.y0, height);
    return open;
}

void GlUiRenderer::begin(int width, int height, GlTextureCache& textures, long frame) {
    textures_ = &textures;
    frame_ = frame;
    targetW_ = width;
    targetH_ = height;
    scaleX_ = static_cast<float>(width) / static_cast<float>(Screen::Width());
    scaleY_ = static_cast<float>(height) / static_cast<float>(Screen::height());
    // The square root of the area ratio gives one scale for both axes: a target twice the
    // reference in width and height has four times the area and gives 2.
    uiScale_ = std::sqrt(static_cast<float>(width) * static_cast<float>(height) /
                         (Canvas::kReferenceWidth * Canvas::kReferenceHeight));
    quads_ = 0;
    vertices_.clear();
    batchTexture_ = 0;
}

int GlUiRenderer::render(World& world, int width, int height, GlTextureCache& textures, long frame,
                         const PixelRect* blackOutside) {
    begin(width, height, textures, frame);
    // The caller states here that everything outside the rectangle is black already. BlackToPaint
    // relies on it, and painted_ starts empty to record what this pass then puts there.
    blackOutside_ = blackOutside ? std::optional(*blackOutside) : std::nullopt;
    painted_.clear();

    // Uniforms belong to their program, so each variant gets the screen size here, before Flush
    // switches between them.
    for (auto& p : variants_) {
        glUseProgram(p.Id());
        glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(p.Uniform("uTex"), 0);
    }
    // The loop above left some variant in use, so the first Flush must not take any for bound.
    boundVariant_ = -1;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target gathers coverage: half-transparent over an
    // empty target leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (auto* ui = world.FindService<UiSystem>()) {
        for (Canvas* canvas : ui->Canvases()) {
            canvas->ForEachObject([&](GameObject& g) { DrawCanvasObject(g, *canvas); });
        }
    }
    // Drawn after the canvases, the GUI commands lie on top of them.
    if (auto* gui = world.FindService<GuiSystem>()) {
        for (const auto& c : gui->Commands()) {
            DrawCommand(c);
        }
    }
    // The last quads are still pending and need the blend state set above, so they go out before
    // it is undone.
    Flush();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The cache is borrowed for the pass and the pointer is not kept beyond it.
    textures_ = nullptr;
    blackOutside_.reset();
    return quads_;
}

// The analysis is kept per picture and done again when its version changes or another picture has
// its address. It reads the pixels directly, so the caller must have checked Valid() first.
const GlUiRenderer::Coverage& GlUiRenderer::coverage(const TextureRef& image) {
    Coverage& c = coverage_[image.get()];
    if (c.image.lock() == image && c.version == image->version && !c.cells.empty()) {
        return c;
    }
    c.image = image;
    c.version = image->version;
    c.cells.assign(kCoverGrid * kCoverGrid, Cell{});
    const int w = image->width, h = image->height;
    auto texel = [&](int x, int y) { return &image->pixels[(static_cast<std::size_t>(y) * w + x) * 4]; };
    for (int cy = 0; cy < kCoverGrid; ++cy) {
        // A cell also reads one texel beyond each of its sides, because linear filtering mixes in
        // the neighbours. With h = 1024, cell 1 spans rows 16 to 31 and reads 15 to 32. The extra
        // texel also keeps the range from being empty when a picture has fewer texels than the
        // grid has cells.
        const int y0 = std::max(0, cy * h / kCoverGrid - 1), y1 = std::min(h, (cy + 1) * h / kCoverGrid + 1);
        for (int cx = 0; cx < kCoverGrid; ++cx) {
            const int x0 = std::max(0, cx * w / kCoverGrid - 1);
            const int x1 = std::min(w, (cx + 1) * w / kCoverGrid + 1);
            const std::uint8_t* first = texel(x0, y0);
            bool visible = false, uniform = true;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* t = texel(x, y);
                    visible = visible || t[3] != 0;
                    uniform = uniform && std::equal(t, t + 4, first);
                }
            }
            Cell& cell = c.cells[cy * kCoverGrid + cx];
            // Visibility is tested first: a cell whose texels all have zero alpha is Clear even
            // when their hidden colours differ. The colour is that of the first texel and has
            // meaning for Solid cells only.
            cell.kind = !visible ? Cell::Kind::Clear : uniform ? Cell::Kind::Solid : Cell::Kind::Textured;
            cell.color = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
        }
    }
    c.rings = FindRings(*image);
    return c;
}

// Tries to describe the picture as concentric bands of colour around a clear centre, and returns
// empty rings when it cannot. It samples the colours along one line from the centre, checks the
// whole picture against them, then joins the samples into few bands. Radii are in units of half
// the width, so 1 is the circle that touches the edges.
GlUiRenderer::Rings GlUiRenderer::FindRings(const Texture& image) {
    Rings out;
    const int n = image.width;
    // An even size puts the centre between four texels, which the mirrored comparisons below
    // depend on.
    if (n != image.height || n < 16 || n % 2 != 0 || !image.Valid()) {
        return {};
    }
    const float half = static_cast<float>(n) * 0.5f;
    auto texel = [&](int x, int y) {
        const std::uint8_t* t = &image.pixels[(static_cast<std::size_t>(y) * n + x) * 4];
        return glm::vec4(t[0], t[1], t[2], t[3]);
    };
    // The colours by distance: the texels right of the centre on the row above it, then on to the corner
    // along the diagonal.
    std::vector<float> r;
    std::vector<glm::vec4> v;
    for (int x = n / 2; x < n; ++x) {
        // The half texel gives the true distance of the texel's centre, which lies beside the
        // axis. For n = 16 the row runs from 0.088 to 0.94.
        r.push_back(std::hypot(static_cast<float>(x) + 0.5f - half, 0.5f) / half);
        v.push_back(texel(x, n / 2));
    }
    for (int d = n / 2; d < n; ++d) {
        const float at = std::sqrt(2.0f) * (static_cast<float>(d) + 0.5f - half) / half;
        // Diagonal texels nearer than the end of the row are dropped. The distances therefore rise
        // strictly, which the search below and the division in fits need.
        if (at > r.back()) {
            r.push_back(at);
            v.push_back(texel(d, d));
        }
    }
    const int last = static_cast<int>(r.size()) - 1;
    // RingImage leaves everything inside the first band undrawn, so the centre has to be clear.
    if (v.front().a != 0.0f) {
        return {};
    }
    const auto close = [](const glm::vec4& a, const glm::vec4& b, float tolerance) {
        const glm::vec4 d = glm::abs(a - b);
        return std::max({d.x, d.y, d.z, d.w}) <= tolerance;
    };
    // The row would take in a mark lying on it: the same distances left of the centre, above and below it
    // must hold the same colours.
    for (int i = 0; i < n / 2; ++i) {
        const glm::vec4& right = v[static_cast<std::size_t>(i)];
        if (!close(texel(n / 2 - 1 - i, n / 2), right, kRoundTolerance) ||
            !close(texel(n / 2, n / 2 + i), right, kRoundTolerance) ||
            !close(texel(n / 2, n / 2 - 1 - i), right, kRoundTolerance)) {
            return {};
        }
    }
    // Every texel lies between the colours either side of its distance (where the picture turns fast, as
    // on an antialiased edge, that is all the row can say of it).
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float at =
                std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
            // A guess at the pair of samples either side, from the row's spacing, then walked to them.
            int i = std::clamp(static_cast<int>(at * half), 0, last);
            while (i > 0 && r[i] > at) {
                --i;
            }
            while (i < last && r[i + 1] <= at) {
                ++i;
            }
            // At the last sample there is no next one, so the range is that sample's colour with
            // the tolerance alone.
            const glm::vec4 lo = glm::min(v[i], v[std::min(i + 1, last)]) - kRoundTolerance;
            const glm::vec4 hi = glm::max(v[i], v[std::min(i + 1, last)]) + kRoundTolerance;
            const glm::vec4 t = texel(x, y);
            if (glm::any(glm::lessThan(t, lo)) || glm::any(glm::greaterThan(t, hi))) {
                return {};
            }
        }
    }
    // Clear up to the first band; one colour from the last band out.
    int from = 0;
    // from stops on the last clear sample before something shows, so the first band fades in from
    // zero alpha.
    while (from < last && v[from + 1].a == 0.0f) {
        ++from;
    }
    int to = last;
    // to is the innermost sample from which everything outwards matches the last one. RingImage
    // fills that area as a single surround.
    while (to > from && close(v[to - 1], v[last], kRoundTolerance)) {
        --to;
    }
    // A wholly clear picture ends here, because from has then reached the last sample.
    if (from >= to) {
        return {};
    }
    // As few bands as keep every sample within the tolerance of its band's straight line.
    const auto fits = [&](int a, int b) {
        // Neighbouring samples have nothing between them and always fit, so each band below
        // advances by at least one sample.
        for (int m = a + 1; m < b; ++m) {
            if (!close(glm::mix(v[a], v[b], (r[m] - r[a]) / (r[b] - r[a])), v[m], kBandTolerance)) {
                return false;
            }
        }
        return true;
    };
    out.radius.push_back(r[from]);
    out.color.push_back(v[from] / 255.0f);
    // Each band reaches as far as its line fits and the next starts at its end, so neighbours
    // share a radius and a colour.
    for (int k = from; k < to;) {
        int j = k + 1;
        while (j < to && fits(k, j + 1)) {
            ++j;
        }
        out.radius.push_back(r[j]);
        // The outermost band ends in the last sample's colour and not in its own, which may differ
        // within the tolerance. The surround uses that same colour, so no step shows where they
        // meet.
        out.color.push_back((j == to ? v[last] : v[j]) / 255.0f);
        k = j;
    }
    // The bands stay inside the circle that touches the picture's edges, or they would stick out past
    // them: a picture that still changes beyond it is not round in this sense.
    if (out.radius.back() > 1.0f + 1.5f / half) {
        return {};
    }
    for (float& radius : out.radius) {
        radius = std::min(radius, 1.0f);
    }
    return out;
}

// Says whether a solid rectangle must be drawn, and may shrink it first. Only fully opaque black
// gains, since the area outside the opening is black already. The box changes only when the last
// line is reached.
bool GlUiRenderer::BlackToPaint(Box& b, const glm::vec4& color) const {
    if (!blackOutside_ || color != glm::vec4(0, 0, 0, 1)) {
        return true;
    }
    // The part inside the opening is drawn; the rest only when something drawn before reaches into it.
    const auto cut = [](const Box& a, const Box& c) {
        // Boxes that do not meet give a width or height of 0, not a negative one, so the area
        // tests below hold.
        const float x0 = std::max(a.x, c.x), y0 = std::max(a.y, c.y);
        const float x1 = std::min(a.x + a.w, c.x + c.w), y1 = std::min(a.y + a.h, c.y + c.h);
        return Box{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    };
    const PixelRect& o = *blackOutside_;
    const Box opening{static_cast<float>(o.x0), static_cast<float>(o.y0), static_cast<float>(o.x1 - o.x0),
                      static_cast<float>(o.y1 - o.y0)};
    const Box inside = cut(b, opening);
    for (const Box& p : painted_) {
        const Box under = cut(b, p);
        const Box kept = cut(under, inside);
        // Something painted earlier lies under this black and outside the opening, so it would
        // stay visible if the black were trimmed. The whole rectangle is then drawn.
        if (under.w * under.h > 0.0f && (kept.w < under.w || kept.h < under.h)) {
            return true;
        }
    }
    if (inside.w <= 0.0f || inside.h <= 0.0f) {
        return false;
    }
    // With an opening from x = 100 to 500, a black run from 0 to 120 shrinks to 100 to 120.
    b = inside;
    return true;
}

void GlUiRenderer::SolidRect(const Box& b, const glm::vec4& color) {
    // Hard edges (the shape reaches a pixel past the quad) so that neighbouring cells meet without a seam.
    const float hw = b.w * 0.5f, hh = b.h * 0.5f;
    const glm::vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (const auto& c : corners) {
        Vertex v;
        v.pos = {b.x + hw + c.x, b.y + hh + c.y};
        v.local = c;
        v.uv = {0, 0};
        v.color = color;
        v.shape = {hw + 1.0f, hh + 1.0f, 0.0f, 1.0f};
        v.mode = {0.0f, 1.0f, 0.0f, 1.0f};
        vertices_.push_back(v);
    }
}

// Draws a large picture in pieces by what its cells hold: nothing for clear cells, plain
// rectangles for solid ones and textured quads for the rest. In the occluder pass it draws only
// the opaque rectangles and no texture.
void GlUiRenderer::SparseImage(const Box& b, const glm::vec4& color, unsigned texture,
                               const TextureRef& image) {
    if (!image->Valid()) {
        shape(b, color, color, 0.0f, 1.0f, texture);
        return;
    }
    const Coverage& cover = coverage(image);
    // Round pictures have a cheaper form, but the occluder pass needs the opaque cells and so goes
    // on to the grid. What is pending lies under the picture and must be drawn before the ring's
    // own program is bound.
    if (!occluding_ && !cover.rings.radius.empty()) {
        Flush();
        RingImage(b, color, cover);
        return;
    }
    const float cw = b.w / kCoverGrid, ch = b.h / kCoverGrid;
    const float step = 1.0f / kCoverGrid;
    // The solid runs first, in draws of their own with the plain shader: the opaque ones unblended, then
    // the see-through ones. Only the opaque ones hide the scene, so only they go into the depth buffer.
    Flush();
    for (const bool opaquePass : {true, false}) {
        if (occluding_ && !opaquePass) {
            break;
        }
        // A run that the row above has too grows that one's rectangle: the rasteriser shades whole tiles
        // of one big quad much faster than the same pixels in strips (a blind is one quad, not 64).
        struct Run {
            int x0, x1, y0, y1;
            glm::vec4 color;
        };
        std::vector<Run> open, next;
        auto emit = [&](const Run& r) {
            Box run{b.x + cw * static_cast<float>(r.x0), b.y + ch * static_cast<float>(r.y0),
                    cw * static_cast<float>(r.x1 - r.x0), ch * static_cast<float>(r.y1 - r.y0)};
            // The trim may take away a run's area outside the opening, or the whole run. The
            // occluder pass draws no colour, so there the full run is kept.
            if (!occluding_ && !BlackToPaint(run, r.color)) {
                return;
            }
            SolidRect(run, r.color);
        };
        for (int cy = 0; cy < kCoverGrid; ++cy) {
            const Cell* row = &cover.cells[static_cast<std::size_t>(cy * kCoverGrid)];
            next.clear();
            for (int cx = 0; cx < kCoverGrid;) {
                int end = cx + 1;
                if (row[cx].kind == Cell::Kind::Solid) {
                    // Cells join only when their colours are exactly equal, so one colour is right
                    // for the whole run.
                    while (end < kCoverGrid && row[end].kind == Cell::Kind::Solid &&
                           row[end].color == row[cx].color) {
                        ++end;
                    }
                    const glm::vec4 c = color * row[cx].color;
                    // Tint and cell colour are multiplied first: a solid cell under a
                    // half-transparent tint belongs to the second pass, and one with no alpha left
                    // to neither.
                    if (c.a > 0.0f && (c.a >= 1.0f) == opaquePass) {
                        Run run{cx, end, cy, cy + 1, c};
                        // Columns and colour must both match for a run to grow. Columns 10 to 20
                        // in rows 3, 4 and 5 end up as one rectangle with y0 = 3 and y1 = 6, given
                        // out when row 6 does not continue it.
                        for (Run& above : open) {
                            if (above.y1 == cy && above.x0 == cx && above.x1 == end && above.color == c) {
                                run.y0 = above.y0;
                                above.y1 = -1; // taken over
                                break;
                            }
                        }
                        next.push_back(run);
                    }
                }
                cx = end;
            }
            // A run that was taken over has y1 = -1 and is passed by, since its area now belongs
            // to the longer one.
            for (const Run& r : open) {
                if (r.y1 == cy) {
                    emit(r);
                }
            }
            std::swap(open, next);
        }
        // Rectangles that reach the last row have no later row to end them.
        for (const Run& r : open) {
            emit(r);
        }
        if (vertices_.empty()) {
            continue;
        }
        if (!occluding_) {
            glUseProgram(flat_.Id());
            glUniform2f(flatScreenUniform_, static_cast<float>(targetW_), static_cast<float>(targetH_));
        }
        if (opaquePass) {
            glDisable(GL_BLEND);
        }
        Flush(true);
        // The rest of the UI expects blending on. The occluder pass had it off from the start and
        // keeps it so.
        if (!occluding_) {
            glEnable(GL_BLEND);
        }
    }
    // Only the solid runs may hide the scene, so the textured cells are left out of the occluder
    // pass.
    if (occluding_) {
        vertices_.clear();
        return;
    }
    // The textured cells come last and stay pending in the normal batch, so quads that follow with
    // the same texture can share its upload.
    for (int cy = 0; cy < kCoverGrid; ++cy) {
        const Cell* row = &cover.cells[static_cast<std::size_t>(cy * kCoverGrid)];
        for (int cx = 0; cx < kCoverGrid;) {
            const Cell& cell = row[cx];
            int end = cx + 1;
            while (end < kCoverGrid && row[end].kind == cell.kind) {
                ++end;
            }
            const Box part{b.x + cw * static_cast<float>(cx), b.y + ch * static_cast<float>(cy),
                           cw * static_cast<float>(end - cx), ch};
            if (cell.kind == Cell::Kind::Textured) {
                const std::size_t before = vertices_.size();
                // A texture without rounding gets no margin, so neighbouring parts meet exactly
                // and do not overlap. The texture range follows the cells: column 16 begins at 16
                // / 64 = 0.25.
                shape(part, color, color, 0.0f, 1.0f, texture,
                      {step * static_cast<float>(cx), step * static_cast<float>(cy),
                       step * static_cast<float>(end), step * static_cast<float>(cy + 1)});
                // Hard edges and no fill: the shader's plain texture path gives the same pixels.
                for (std::size_t v = before; v < vertices_.size(); ++v) {
                    vertices_[v].mode.x = 3.0f;
                }
            }
            cx = end;
        }
    }
}

// Draws the picture from its bands as plain coloured geometry with no texture: first the surround
// out to the box, then each ring. A box that is not square turns the circles into ellipses.
void GlUiRenderer::RingImage(const Box& b, const glm::vec4& color, const Coverage& cover) {
    const std::vector<float>& radius = cover.rings.radius;
    const std::vector<glm::vec4>& colors = cover.rings.color;
    const float hw = b.w * 0.5f, hh = b.h * 0.5f;
    // A multiple of eight sides, so that the box's corners fall at the ends of the surround's sides.
    const float reach = std::max(hw, hh);
    // A side of a polygon falls inside its circle by about r * pi^2 / (2 * n^2), which solved for
    // n gives this formula. With reach = 540 it asks for 87.3 sides, rounded up to 88.
    const int sides =
        std::max(16, 8 * static_cast<int>(std::ceil(kPi * std::sqrt(reach / (2.0f * kRingSag)) / 8.0f)));
    // The extra entry repeats the first direction, so the last side closes the circle without a
    // wrapped index.
    std::vector<glm::vec2> dir(static_cast<std::size_t>(sides) + 1);
    for (int s = 0; s <= sides; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
        dir[static_cast<std::size_t>(s)] = {std::cos(a), std::sin(a)};
    }
    auto at = [&](glm::vec2 d, float r) {
        return glm::vec2{b.x + hw + d.x * r * hw, b.y + hh + d.y * r * hh};
    };
    // From the inner side (p0, p1) to the outer (p2 beyond p1, p3 beyond p0).
    auto quad = [&](glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, const glm::vec4& inner,
                    const glm::vec4& outer) {
        for (const auto& [p, c] :
             {std::pair{p0, inner}, std::pair{p1, inner}, std::pair{p2, outer}, std::pair{p3, outer}}) {
            Vertex vertex{};
            vertex.pos = p;
            vertex.color = c;
            vertices_.push_back(vertex);
        }
    };
    glUseProgram(flat_.Id());
    glUniform2f(flatScreenUniform_, static_cast<float>(targetW_), static_cast<float>(targetH_));
    const glm::vec4 surround = color * colors.back();
    if (surround.a > 0.0f) {
        // Dividing by the larger component moves a direction out to the box's edge: (0.6, 0.8)
        // becomes (0.75, 1).
        auto edge = [](glm::vec2 d) { return d / std::max(std::abs(d.x), std::abs(d.y)); };
        for (int s = 0; s < sides; ++s) {
            const glm::vec2 d0 = dir[static_cast<std::size_t>(s)], d1 = dir[static_cast<std::size_t>(s) + 1];
            quad(at(d0, radius.back()), at(d1, radius.back()), at(edge(d1), 1.0f), at(edge(d0), 1.0f),
                 surround, surround);
        }
        // An opaque surround has nothing to mix with what lies under it, so it goes out unblended.
        // It has its own flush because the bands after it need blending.
        if (surround.a >= 1.0f) {
            glDisable(GL_BLEND);
        }
        Flush(true);
        glEnable(GL_BLEND);
    }
    for (std::size_t k = 0; k + 1 < radius.size(); ++k) {
        const glm::vec4 inner = color * colors[k], outer = color * colors[k + 1];
        // A band clear at both ends shows nothing. With one clear end it is a fade and must be
        // drawn.
        if (inner.a <= 0.0f && outer.a <= 0.0f) {
            continue;
        }
        for (int s = 0; s < sides; ++s) {
            const glm::vec2 d0 = dir[static_cast<std::size_t>(s)], d1 = dir[static_cast<std::size_t>(s) + 1];
            // Each corner carries its band's inner or outer colour and the rasteriser blends
            // between them, which gives the straight line that FindRings tested.
            quad(at(d0, radius[k]), at(d1, radius[k]), at(d1, radius[k + 1]), at(d0, radius[k + 1]), inner,
                 outer);
        }
    }
    Flush(true);
}

// Makes the texture current for the quads that follow and flushes only when the batch already
// holds another one. Untextured quads pass 0 and join any batch, so picture, panel and the same
// picture again need one upload. It must be called before the new vertices are appended.
void GlUiRenderer::UseTexture(unsigned texture) {
    if (texture == 0 || texture == batchTexture_) {
        return;
    }
    if (batchTexture_ != 0) {
        Flush();
    }
    batchTexture_ = texture;
}

// Picks the shader from a quad's mode: 0 is plain, 1 textured, 2 text and 3 a hard-edged texture,
// with the radial fill as the odd variant of the first two. The thresholds lie between these
// values because mode is stored as floats. The result indexes variants_, so it depends on the
// order of kVariantNames.
int GlUiRenderer::VariantOf(const Vertex& v) {
    const bool fill = v.mode.y < 0.9999f;
    if (v.mode.x > 2.5f) {
        return 5;
    }
    if (v.mode.x > 1.5f) {
        return 4;
    }
    return (v.mode.x > 0.5f ? 2 : 0) + (fill ? 1 : 0);
}

// Uploads the pending quads and draws them in the order they were added. With flat set the caller
// must have bound the flat program and its screen size, since this method then binds no shader.
void GlUiRenderer::Flush(bool flat) {
    if (vertices_.empty()) {
        return;
    }
    if (blackOutside_ && !occluding_) {
        glm::vec2 lo = vertices_.front().pos, hi = lo;
        for (const Vertex& v : vertices_) {
            lo = glm::min(lo, v.pos);
            hi = glm::max(hi, v.pos);
        }
        // One box round the whole batch is enough. It may claim more than was painted, which makes
        // BlackToPaint draw more black, never too little.
        painted_.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    const std::size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    // The index pattern is the same for each quad, so the buffer is filled again only when a batch
    // outgrows it. From room for 300 quads, a batch of 301 raises it to 300 * 2 + 256 = 856. The
    // upload goes to the right buffer because the vertex array bound above carries it.
    if (quads > indexQuads_) {
        indexQuads_ = std::max<std::size_t>(quads, indexQuads_ * 2 + 256);
        std::vector<std::uint32_t> idx;
        idx.reserve(indexQuads_ * 6);
        for (std::uint32_t q = 0; q < indexQuads_; ++q) {
            for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) {
                idx.push_back(q * 4 + k);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    if (batchTexture_ != 0) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
    }
    if (flat) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        // The flat program is in use now, so the next normal batch must bind its variant again.
        boundVariant_ = -1;
    } else {
        // Runs of quads of one kind, each with the shader made for that kind.
        for (std::size_t first = 0; first < quads;) {
            // The four corners of a quad share one mode, so the first speaks for all.
            const int variant = VariantOf(vertices_[first * 4]);
            std::size_t end = first + 1;
            while (end < quads && VariantOf(vertices_[end * 4]) == variant) {
                ++end;
            }
            if (variant != boundVariant_) {
                glUseProgram(variants_[variant].Id());
                boundVariant_ = variant;
            }
            // The last argument is an offset in bytes: a run starting at quad 10 begins at 10 * 6
            // * 4 = 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
            first = end;
        }
    }
    quads_ += static_cast<int>(quads);
    vertices_.clear();
    // The batch's texture goes with its vertices, so the next textured quad has to name its own.
    batchTexture_ = 0;
}

// Appends one rectangle with optional rounding, soft edge, vertical gradient, texture, radial fill
// and a hole. The shader works out the edge from each corner's offset from the centre, so a shape
// can be cut into several quads and still look like one.
void GlUiRenderer::shape(const Box& b, const glm::vec4& top, const glm::vec4& bottom, float radius,
                         float softness, unsigned texture, glm::vec4 uv, const Fill* fillPtr,
                         const Box* hole) {
    const Fill fill = fillPtr ? *fillPtr : Fill{};
    // Returning before UseTexture keeps an invisible shape from forcing a flush.
    if (b.w <= 0 || b.h <= 0 || (top.a <= 0.0f && bottom.a <= 0.0f)) {
        return;
    }
    UseTexture(texture);
    const float kind = texture != 0 ? 1.0f : 0.0f;
    const float hw = b.w * 0.5f, hh = b.h * 0.5f;
    // More than half the shorter side would make the corners overlap, so a large radius ends in a
    // pill.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    // Without rounding a texture runs to its edge; otherwise leave room for the soft edge.
    const float margin = texture != 0 && radius <= 0.0f ? 0.0f : softness * 0.5f + 1.0f;
    const glm::vec4 shapeParams{hw + (margin == 0.0f ? 1.0f : 0.0f), hh + (margin == 0.0f ? 1.0f : 0.0f),
                                radius, softness};
    const glm::vec4 mode{kind, fill.amount, fill.startAngle, fill.direction};
    const float cx = b.x + hw, cy = b.y + hh;
    const float ex = hw + margin, ey = hh + margin;
    // One quad over a part of the shape, from (x0, y0) to (x1, y1) about its centre.
    auto part = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (const auto& c : corners) {
            // tx and ty run from 0 to 1 over the box itself and go past that in the margin. The
            // gradient is therefore clamped, with y upwards and top at ty = 1.
            const float tx = (c.x + hw) / b.w, ty = (c.y + hh) / b.h;
            Vertex v;
            v.pos = {cx + c.x, cy + c.y};
            v.local = c;
            v.uv = {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
            v.color = glm::mix(bottom, top, std::clamp(ty, 0.0f, 1.0f));
            v.shape = shapeParams;
            v.mode = mode;
            vertices_.push_back(v);
        }
    };
    if (!hole) {
        part(-ex, -ey, ex, ey);
        return;
    }
    // The frame round the hole, in up to four strips.
    const float hx0 = std::clamp(hole->x - cx, -ex, ex), hx1 = std::clamp(hole->x + hole->w - cx, -ex, ex);
    const float hy0 = std::clamp(hole->y - cy, -ey, ey), hy1 = std::clamp(hole->y + hole->h - cy, -ey, ey);
    // A hole that is empty or lies outside the quad leaves nothing to cut.
    if (hx1 <= hx0 || hy1 <= hy0) {
        part(-ex, -ey, ex, ey);
        return;
    }
    // The low and high strips take the full width and the side strips only the hole's height, so
    // no pixel is covered twice, which would show with a see-through colour. part drops strips
    // without area.
    part(-ex, -ey, ex, hy0);
    part(-ex, hy1, ex, ey);
    part(-ex, hy0, hx0, hy1);
    part(hx1, hy0, ex, hy1);
}

// Lays the text out once and can append the glyphs twice, the dark edge first so that the text
// covers it. The glyphs join the current batch if that uses the atlas or no texture yet.
void GlUiRenderer::text(std::string_view s, FontAtlas::Face face, float size, const Box& b, TextAnchor anchor,
                        bool wrap, const glm::vec4& color) {
    if (!atlas_ || s.empty() || color.a <= 0.0f || size < 1.0f) {
        return;
    }
    const auto quads = atlas_->Layout(s, face, size, Rect{b.x, b.y, b.w, b.h}, anchor, wrap);
    if (quads.empty()) {
        return;
    }
    UseTexture(atlasTexture_);
    auto emit = [&](glm::vec2 offset, const glm::vec4& c, float dilate) {
        for (const auto& q : quads) {
            const glm::vec2 p[4] = {
                {q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
            const glm::vec2 t[4] = {{q.uvMin.x, q.uvMin.y},
                                    {q.uvMax.x, q.uvMin.y},
                                    {q.uvMax.x, q.uvMax.y},
                                    {q.uvMin.x, q.uvMax.y}};
            for (int k = 0; k < 4; ++k) {
                Vertex v;
                v.pos = p[k] + offset;
                v.local = {0, 0};
                v.uv = t[k];
                v.color = c;
                v.shape = {0, 0, 0, dilate};
                v.mode = {2, 1, 0, 1};
                vertices_.push_back(v);
            }
        }
    };
    // Light text over the scene gets a soft dark edge so it reads on sky and snow alike.
    if (luminance(color) > 0.6f) {
        // At size 20 this gives 1.2, so the edge shifts 0.6 to the right and 1.2 down. Small text
        // still gets a full pixel.
        const float o = std::max(1.0f, size * 0.06f);
        emit({o * 0.5f, -o}, {0.0f, 0.0f, 0.0f, color.a * 0.45f}, 0.12f);
    }
    emit({0, 0}, color, 0.0f);
}

void GlUiRenderer::RaisedButton(const Box& b, const glm::vec4& color, float radius, bool pressed,
                                bool raised) {
    const float lip = raised ? kLip * uiScale_ : 0.0f;
    // A pressed face drops by exactly the lip, so it covers the darker side that showed below it.
    const float sink = pressed ? lip : 0.0f;
    const glm::vec4 face = pressed ? shade(color, 0.86f) : color;
    if (raised && color.a > 0.05f) {
        // Soft shadow on the ground, then the darker side of the button, then its face. An opaque face
        // hides the middle of both, which is left out: three layers of a big button cost as much as the
        // scene under it.
        const float r = std::clamp(radius, 0.0f, std::min(b.w, b.h) * 0.5f);
        // The box follows the sunken face and stays a pixel inside its edges and clear of its
        // rounded ends. For a height of 60 and r = 14 it is 30 high. When the rounding takes the
        // full height the value is negative, and shape then draws the layer whole.
        const Box hidden{b.x + 1.0f, b.y - sink + r + 1.0f, b.w - 2.0f, b.h - 2.0f * r - 2.0f};
        const Box* hole = face.a >= 0.999f ? &hidden : nullptr;
        shape({b.x, b.y - lip - 2.0f * uiScale_, b.w, b.h}, {0, 0, 0, 0.28f * color.a},
              {0, 0, 0, 0.28f * color.a}, radius, 8.0f * uiScale_, 0, {0, 0, 1, 1}, nullptr, hole);
        shape({b.x, b.y - lip, b.w, b.h}, shade(color, 0.62f), shade(color, 0.55f), radius, 1.0f, 0,
              {0, 0, 1, 1}, nullptr, hole);
    }
    shape({b.x, b.y - sink, b.w, b.h}, shade(face, 1.1f), shade(face, 0.9f), radius, 1.0f);
    // A thin highlight along the top edge.
    if (raised && color.a > 0.05f && b.h > 12.0f * uiScale_) {
        const float inset = std::min(radius, b.w * 0.25f);
        shape({b.x + inset, b.y - sink + b.h - 4.0f * uiScale_, b.w - 2 * inset, 2.0f * uiScale_},
              {1, 1, 1, 0.22f * color.a}, {1, 1, 1, 0.0f}, 1.0f * uiScale_, 1.0f);
    }
}

// Draws one element: its image in the way its control and state ask for, then its text on top. The
// walk in render sets the order, so an element covers those visited before it.
void GlUiRenderer::DrawCanvasObject(GameObject& g, const Canvas& canvas) {
    auto* rt = g.GetComponent<RectTransform>();
    if (!rt || g.GetComponent<Canvas>()) {
        return;
    }
    // The smaller scale keeps corners and text within the element when the target is stretched
    // along one axis.
    const float scale = canvas.ScaleFactor() * std::min(scaleX_, scaleY_);
    if (auto* img = g.GetComponent<Image>(); img && img->enabled()) {
        const Rect full = rt->ScreenRect();
        const Rect filled = img->FilledScreenRect();
        Box b = ToTarget(filled);
        glm::vec4 color = img->color;
        const auto* sel = g.GetComponent<Selectable>();
        const bool isButton = g.GetComponent<Button>() != nullptr;
        bool pressed = false;
        if (sel && sel->enabled()) {
            if (!sel->interactable) {
                // A control that cannot be used goes 70 % of the way to its own grey, then loses a
                // fifth of its brightness and opacity.
                const float grey = luminance(color);
                color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(grey), 0.7f) * 0.8f, color.a * 0.8f);
            } else {
                pressed = sel->IsPressed();
            }
        }
        bool isHandle = false;
        const Selectable* track = trackControl(g, rt, isHandle);
        const bool hasTexture = img->sprite && img->sprite->texture;
        const bool coversScreen = full.width >= 0.98f * static_cast<float>(Screen::Width()) &&
                                  full.height >= 0.98f * static_cast<float>(Screen::height());
        float radius = coversScreen || hasTexture ? 0.0f : kCorner * scale;
        // Half the shorter side turns a track into a pill and a square handle into a disc.
        if (track && !hasTexture) {
            radius = 0.5f * std::min(b.w, b.h);
        }
        Fill fill;
        if (img->type == Image::Type::Filled && img->fillMethod == Image::FillMethod::Radial360) {
            fill.amount = img->FillAmount();
            // The four origins become quarter turns in radians: 0 gives -pi/2, 1 gives 0, 2 gives
            // pi/2 and 3 gives pi. Values outside are clamped first.
            fill.startAngle = static_cast<float>(std::clamp(img->fillOrigin, 0, 3) - 1) * kPi * 0.5f;
            fill.direction = img->fillClockwise ? -1.0f : 1.0f;
        }
        if (hasTexture) {
            const unsigned tex = textures_->get(img->sprite->texture, frame_);
            // The picture is cut and not squeezed: with 50 of 200 units filled from the left, u1
            // is 0.25 and the quad shows just that quarter.
            const float u0 = full.width > 0 ? (filled.x - full.x) / full.width : 0.0f;
            const float v0 = full.height > 0 ? (filled.y - full.y) / full.height : 0.0f;
            const float u1 = full.width > 0 ? (filled.XMax() - full.x) / full.width : 1.0f;
            const float v1 = full.height > 0 ? (filled.YMax() - full.y) / full.height : 1.0f;
            if (pressed) {
                color = shade(color, 0.8f);
                b.y -= 2.0f * uiScale_;
            }
            const bool whole = u0 <= 0.0f && v0 <= 0.0f && u1 >= 1.0f && v1 >= 1.0f;
            const Texture& image = *img->sprite->texture;
            // The piecewise path has no rounding, fill or partial picture, so each is ruled out
            // here. The picture must also be drawn at its own size or larger: below that, the
            // smaller mip levels mix texels from further away than the single one coverage allows
            // for.
            if (tex != 0 && whole && radius <= 0.0f && fill.amount >= 0.9999f && b.w * b.h >= kSparseArea &&
                b.w >= static_cast<float>(image.width) && b.h >= static_cast<float>(image.height)) {
                SparseImage(b, color, tex, img->sprite->texture);
            } else if (tex != 0) {
                shape(b, color, color, radius, 1.0f, tex, {u0, v0, u1, v1}, &fill);
            } else {
                // A texture that could not be used still leaves a plain panel in the image's
                // colour.
                shape(b, color, color, radius, 1.0f, 0, {0, 0, 1, 1}, &fill);
            }
        } else if (isButton) {
            RaisedButton(b, color, radius, pressed, true);
        } else if (isHandle) {
            shape({b.x, b.y - 2.0f * uiScale_, b.w, b.h}, {0, 0, 0, 0.3f * color.a},
                  {0, 0, 0, 0.3f * color.a}, radius, 6.0f * uiScale_);
            const glm::vec4 face = pressed || (track && track->IsHeld()) ? shade(color, 0.88f) : color;
            shape(b, shade(face, 1.08f), shade(face, 0.9f), radius, 1.0f);
        } else {
            // A panel over the whole screen has no rounding and no softness, so its edge does not
            // fade along the border.
            shape(b, shade(color, 1.03f), shade(color, 0.96f), radius, coversScreen ? 0.0f : 1.0f, 0,
                  {0, 0, 1, 1}, &fill);
        }
    }
    if (auto* t = g.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
        Box b = ToTarget(rt->ScreenRect());
        if (const Button* btn = buttonAbove(g); btn && btn->interactable && btn->IsPressed()) {
            // The label drops as far as its button: the full lip for a button with an image, 2
            // reference pixels for one without.
            b.y -= (btn->gameObject().GetComponent<Image>() ? kLip : 2.0f) * uiScale_;
        }
        text(t->text, faceOf(t->font), static_cast<float>(t->fontSize) * scale, b, t->alignment, true,
             t->DrawColor());
    }
}

void GlUiRenderer::DrawCommand(const GuiDrawCommand& c) {
    using K = GuiDrawCommand::Kind;
    using S = GuiDrawCommand::State;
    const float screenH = static_cast<float>(Screen::height());
    // GUI rectangles count y from the top and the target from the bottom. On a screen 1080 high, y
    // = 20 with height 30 becomes 1080 - 20 - 30 = 1030.
    Box b = ToTarget(Rect{c.rect.x, screenH - c.rect.y - c.rect.height, c.rect.width, c.rect.height});
    const bool pressed = c.kind == K::Button && c.state == S::Active && c.enabled;
    const float stateShade = !c.enabled             ? 1.0f
                             : c.state == S::Active ? 0.82f
                             : c.state == S::Hover  ? 1.08f
                                                    : 1.0f;

    if (c.texture) {
        const unsigned tex = textures_->get(c.texture, frame_);
        const float tw = static_cast<float>(c.texture->width), th = static_cast<float>(c.texture->height);
        Box img = b;
        glm::vec4 uv{0, 0, 1, 1};
        if (c.scaleMode != ScaleMode::StretchToFill && tw > 0 && th > 0 && b.w > 0 && b.h > 0) {
            const float rt = tw / th, rb = b.w / b.h;
            if (c.scaleMode == ScaleMode::ScaleToFit) {
                // A texture wider than the box keeps the full width and is centred in height: 200
                // x 100 in a 100 x 100 box becomes 100 x 50, moved up by 25.
                if (rt > rb) {
                    img.h = b.w / rt;
                    img.y = b.y + (b.h - img.h) * 0.5f;
                } else {
                    img.w = b.h * rt;
                    img.x = b.x + (b.w - img.w) * 0.5f;
                }
            } else if (rt > rb) { // ScaleAndCrop: cut the sides
                // The same texture cropped keeps half its width, so u runs from 0.25 to 0.75 while
                // the quad still fills the box.
                const float keep = rb / rt;
                uv.x = (1 - keep) * 0.5f;
                uv.z = 1 - uv.x;
            } else {
                const float keep = rt / rb;
                uv.y = (1 - keep) * 0.5f;
                uv.w = 1 - uv.y;
            }
        }
        if (pressed) {
            img.y -= 2.0f * uiScale_;
        }
        // Plain textures keep their colour, while other kinds show hover and press through the
        // shade.
        const glm::vec4 color = c.kind == K::Texture ? c.color : shade(c.color, stateShade);
        if (tex != 0) {
            shape(img, color, color, 0.0f, 1.0f, tex, uv);
        }
    } else if (c.kind == K::Button && c.styleName == "button") {
        const glm::vec4 base{1.0f, 0.58f, 0.16f, 1.0f};
        glm::vec4 color = base * c.color;
        if (c.state == S::Hover && c.enabled) {
            color = shade(color, 1.08f);
        }
        RaisedButton(b, color, kCorner * uiScale_, pressed, true);
    } else if (c.kind == K::Box && c.styleName == "box") {
        const glm::vec4 border = glm::vec4(0.42f, 0.52f, 0.66f, 0.7f) * c.color;
        const float r = 16.0f * uiScale_;
        shape({b.x, b.y - 3.0f * uiScale_, b.w, b.h}, {0, 0, 0, 0.3f * c.color.a},
              {0, 0, 0, 0.3f * c.color.a}, r, 10.0f * uiScale_);
        shape(b, border, border * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), r, 1.0f);
        const float in = 2.0f * uiScale_;
        // The inner panel's radius is smaller by the inset, so both curves share a centre and the
        // border stays equally wide round the corners.
        shape({b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in},
              glm::vec4(0.14f, 0.17f, 0.23f, 0.94f) * c.color,
              glm::vec4(0.08f, 0.10f, 0.14f, 0.94f) * c.color, r - in, 1.0f);
    }

    if (!c.text.empty()) {
        const float size = static_cast<float>(c.fontSize > 0 ? c.fontSize : kDefaultGuiFontSize);
        // A little padding, as a skin's styles would give.
        const float pad = (c.kind == K::Label ? 2.0f : 6.0f) * scaleX_;
        Box tb{b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad};
        if (pressed) {
            // The text follows what was drawn under it: 2 for a textured button, the lip for a
            // raised one.
            tb.y -= (c.texture ? 2.0f : kLip) * uiScale_;
        }
        // A font given by the command decides the face. Without one, buttons are bold and
        // everything else regular.
        const FontAtlas::Face face =
            c.font ? faceOf(c.font)
                   : (c.kind == K::Button ? FontAtlas::Face::Bold : FontAtlas::Face::Regular);
        text(c.text, face, size * scaleY_, tb, c.alignment, c.wordWrap, c.textColor);
    }
}

} // namespace hg::engine
