/*
 * Draws a frame of a World: render gathers the mesh renderers into a Frame, hands them to the
 * static batcher, lets DrawCamera paint each remaining camera, and puts the UI on top. When the
 * view scale is below 1 the cameras draw into an offscreen texture that is then stretched onto the
 * caller's framebuffer, while the UI is drawn at full size. width_, height_ and opening_ describe
 * the surface being drawn at the moment, so they change around that stretch. Init has to succeed
 * first; until then render draws nothing.
 */
#include "engine/platform/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/GlShaders.h"
#include "engine/platform/GlUiRenderer.h"
#include "engine/platform/RasteriserThreads.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace hg::engine {

namespace {

constexpr long kCollectEvery = 120;
// The window's and the offscreen target's depth buffers carry stencil, which nothing draws with: clearing
// depth alone makes the software rasteriser keep the stencil bits of every pixel (a read and a write
// each), measured at a fifth of its time in a scope frame; clearing both is a plain fill.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
// The sky dome: 48 quads round, in rows between these elevations (degrees), dense near the horizon.
constexpr int kSkyAround = 48;
constexpr float kSkyRows[] = {-90.0f, -40.0f, -15.0f, -6.0f, -2.0f, 0.0f,  1.5f, 3.5f,
                              6.0f,   10.0f,  16.0f,  25.0f, 40.0f, 60.0f, 90.0f};
// The 15 elevations bound 14 rows.
constexpr int kSkyRowCount = static_cast<int>(std::size(kSkyRows)) - 1;

using Plane = glm::vec4;

// Takes the clip planes from the rows of a view-projection matrix; glm indexes by column first,
// hence m[column][row]. A point is inside when -w <= x, y, z <= w, so r3 + r0 is the left plane, w
// + x >= 0. The planes are not normalised: only the sign of a result means something, not its
// size.
std::array<Plane, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool boxOutside(const std::array<Plane, 6>& planes, const glm::vec3& lo, const glm::vec3& hi) {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane's normal. If even that one is behind the plane,
        // the whole box is. A box near a frustum corner can be outside and still pass, which costs
        // a draw but never drops something visible.
        const glm::vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) {
            return true;
        }
    }
    return false;
}

// Axis-aligned box round a transformed box, without going through eight corners: the centre is
// transformed, and the half extents are summed through the absolute matrix entries. A cube of half
// extent 1 turned 45 degrees about y gets 0.707 + 0.707 = 1.414 in x and z, and 1 in y.
void worldBox(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi, glm::vec3& outLo,
              glm::vec3& outHi) {
    const glm::vec3 c = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
    const glm::vec3 e = (hi - lo) * 0.5f;
    const glm::vec3 we{std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
                       std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
                       std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z};
    outLo = c - we;
    outHi = c + we;
}

// Zero for a point inside the box. On each axis at most one of the differences is positive: with
// p.x = 5 and a box from -1 to 1 they are -6 and 4, so the distance along x is 4.
float boxDistance(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec3(0.0f)));
}

// Beyond this the fog hides everything (under 1/255 of the surface shows).
float fogOpaqueDistance(const RenderScene& s) {
    if (!s.fog) {
        return std::numeric_limits<float>::max();
    }
    // exp(-5.55) and exp(-2.36 * 2.36) both come to just under 1/255, about 0.0039. A density of
    // 0.01 therefore gives 555 units for the exponential mode and 236 for the squared one.
    // Settings that never become opaque return the largest float, which leaves the far plane as
    // the limit.
    switch (s.fogMode) {
    case FogMode::Linear:
        return s.fogEndDistance > s.fogStartDistance ? s.fogEndDistance : std::numeric_limits<float>::max();
    case FogMode::Exponential:
        return s.fogDensity > 0 ? 5.55f / s.fogDensity : std::numeric_limits<float>::max();
    case FogMode::ExponentialSquared:
        return s.fogDensity > 0 ? 2.36f / s.fogDensity : std::numeric_limits<float>::max();
    }
    return std::numeric_limits<float>::max();
}

} // namespace

// What one render call shares between its steps. itemLo, itemHi and itemMesh go by the index of
// items, and itemMesh holds null for a mesh that cannot be drawn. The raw pointers are used only
// within that call.
struct GlRenderer::Frame {
    World* world = nullptr;
    RenderScene* scene = nullptr;
    std::vector<Camera*> cameras; // drawn this frame, lowest depth first
    std::vector<GlStaticBatches::Item> items;
    std::vector<glm::vec3> itemLo, itemHi; // world boxes, parallel to items
    std::vector<const GlMeshCache::Entry*> itemMesh;
    glm::vec3 sunDir{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{0.0f};
    bool depthClear = true; // the depth buffer is still as the frame's clear left it
};

GlRenderer::GlRenderer() = default;

// Deletes GL objects, so the context has to be current. The framebuffer, its texture and its depth
// buffer are created together, so one test covers all three.
GlRenderer::~GlRenderer() {
    if (emptyVao_ != 0) {
        glDeleteVertexArrays(1, &emptyVao_);
    }
    if (viewFbo_ != 0) {
        glDeleteFramebuffers(1, &viewFbo_);
        glDeleteTextures(1, &viewColor_);
        glDeleteRenderbuffers(1, &viewDepth_);
    }
}

// A fixed scale ends the adaptive mode; otherwise the governor would overwrite it in the next
// frame.
void GlRenderer::SetViewScale(float scale) {
    governor_.reset();
    viewScale_ = std::clamp(scale, kMinViewScale, 1.0f);
}

void GlRenderer::SetAdaptiveViewScale(double budgetSeconds) {
    governor_.emplace(budgetSeconds);
    viewScale_ = governor_->Scale();
    // A negative start marks that there is no earlier frame to measure from, so the governor's
    // first reading is 0 and not the time since some old frame.
    lastRenderStart_ = -1;
}

// Measures from the start of one render to the start of the next, so the time covers the whole
// frame, including the work outside the renderer. The start is noted even without a governor.
void GlRenderer::AdaptViewScale() {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double took = lastRenderStart_ < 0 ? 0.0 : now - lastRenderStart_;
    lastRenderStart_ = now;
    if (governor_) {
        viewScale_ = governor_->Next(took, frame_);
    }
}

// Makes the offscreen target, or gives it new storage when the size changes. It may leave viewFbo_
// bound, so the caller sets the framebuffer it wants afterwards.
void GlRenderer::ViewTarget(int width, int height) {
    if (viewFbo_ == 0) {
        glGenFramebuffers(1, &viewFbo_);
        glGenTextures(1, &viewColor_);
        glGenRenderbuffers(1, &viewDepth_);
    }
    if (width == viewW_ && height == viewH_) {
        return;
    }
    viewW_ = width;
    viewH_ = height;
    // A texture, so that it is stretched by a plain draw: the software rasteriser's scaled blit is slow.
    glBindTexture(GL_TEXTURE_2D, viewColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, viewDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, viewFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, viewColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, viewDepth_);
}

// Builds the programs and the UI renderer for the context at hand, which has to be current. ready_
// is set last, so a failure anywhere leaves render and ReadPixels doing nothing.
bool GlRenderer::Init() {
    const auto dialect = epoxy_is_desktop_gl() ? GlShaders::Dialect::Desktop330 : GlShaders::Dialect::Es300;
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33.
    if (epoxy_gl_version() < (dialect == GlShaders::Dialect::Es300 ? 30 : 33)) {
        Debug::Log(fmt::format("Renderer: the context offers GL {}.{}; 3.3 core or ES 3.0 is needed",
                               epoxy_gl_version() / 10, epoxy_gl_version() % 10));
        return false;
    }
    const char* meshNames[2] = {"mesh", "meshtex"};
    for (int i = 0; i < 2; ++i) {
        const auto src = GlShaders::get(meshNames[i], dialect);
        GlProgram& p = mesh_[i];
        if (!p.build(meshNames[i], src.vertex, src.fragment)) {
            return false;
        }
        // Filled by position: the order has to match the fields of MeshUniforms.
        mu_[i] = {p.Uniform("uViewProj"),  p.Uniform("uModel"),    p.Uniform("uNormalMat"),
                  p.Uniform("uCameraPos"), p.Uniform("uColor"),    p.Uniform("uSunDir"),
                  p.Uniform("uSunColor"),  p.Uniform("uAmbient"),  p.Uniform("uLit"),
                  p.Uniform("uTex"),       p.Uniform("uFogColor"), p.Uniform("uFog")};
    }
    const auto viewSrc = GlShaders::get("view", dialect);
    if (!view_.build("view", viewSrc.vertex, viewSrc.fragment)) {
        return false;
    }
    const auto skySrc = GlShaders::get("sky", dialect);
    const auto sunSrc = GlShaders::get("sun", dialect);
    if (!sky_.build("sky", skySrc.vertex, skySrc.fragment) ||
        !sun_.build("sun", sunSrc.vertex, sunSrc.fragment)) {
        return false;
    }
    RasteriserThreads::PinOnePerCore();
    // A core profile refuses to draw without a vertex array bound. The view, sky and sun draws
    // have no vertex buffers, so they bind this empty one.
    glGenVertexArrays(1, &emptyVao_);
    ui_ = std::make_unique<GlUiRenderer>();
    if (!ui_->Init(dialect)) {
        return false;
    }
    ready_ = true;
    return true;
}

void GlRenderer::render(World& world, int width, int height) {
    stats_ = {};
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    if (!ready_) {
        return;
    }
    // Counted before use, so the first frame drawn is 1; ReadPixels takes 0 to mean that nothing
    // has been drawn.
    ++frame_;
    AdaptViewScale();
    // The caller chooses where the frame goes by binding a framebuffer, and it need not be 0. It
    // is remembered for the stretch and for ReadPixels.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
    const int fullW = width_, fullH = height_;
    // A scaled view is drawn offscreen and stretched onto the target before the UI goes on top.
    const int viewW = std::max(1, static_cast<int>(std::lround(static_cast<float>(fullW) * viewScale_)));
    const int viewH = std::max(1, static_cast<int>(std::lround(static_cast<float>(fullH) * viewScale_)));
    const bool scaled = viewW < fullW || viewH < fullH;
    // What the UI leaves of the view (beside a scope's blinds); at a lower scale widened to whole texels.
    const GlUiRenderer::PixelRect open = ui_->opening(world, fullW, fullH);
    const float sx = static_cast<float>(viewW) / static_cast<float>(fullW);
    const float sy = static_cast<float>(viewH) / static_cast<float>(fullH);
    // With a scale of 0.5, an opening from 101 to 1179 becomes 50.5 to 589.5, rounded outwards to
    // 50 and 590, then widened to 49 and 591. The extra texel gives the linear filter drawn
    // neighbours at the edge when the view is stretched.
    opening_ = {static_cast<int>(std::floor(static_cast<float>(open.x0) * sx)) - (scaled ? 1 : 0),
                static_cast<int>(std::floor(static_cast<float>(open.y0) * sy)) - (scaled ? 1 : 0),
                static_cast<int>(std::ceil(static_cast<float>(open.x1) * sx)) + (scaled ? 1 : 0),
                static_cast<int>(std::ceil(static_cast<float>(open.y1) * sy)) + (scaled ? 1 : 0)};
    if (scaled) {
        // Made at full size once; a scale draws into its lower left part, so changing it costs nothing.
        ViewTarget(fullW, fullH);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, viewFbo_);
        // From here until the stretch, everything measures itself against the smaller view.
        width_ = viewW;
        height_ = viewH;
    }
    // glClear obeys the scissor and the write masks, so whatever earlier drawing left behind has
    // to be undone first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Frame f;
    f.world = &world;
    f.scene = world.FindService<RenderScene>();
    std::vector<Camera*>& cameras = f.cameras;
    if (f.scene) {
        cameras = f.scene->Cameras();
    }
    // A camera that paints its sky or colour over the whole target hides every camera below it: the kill
    // and bullet cameras would otherwise draw over a full view drawn for nothing.
    const auto covers = [](const Camera* c) {
        return (c->clearFlags == Camera::ClearFlags::Skybox ||
                c->clearFlags == Camera::ClearFlags::SolidColor) &&
               c->rect.x <= 0.0f && c->rect.y <= 0.0f && c->rect.x + c->rect.z >= 1.0f &&
               c->rect.y + c->rect.w >= 1.0f;
    };
    if (const auto top = std::find_if(cameras.rbegin(), cameras.rend(), covers); top != cameras.rend()) {
        // Searched from the end, so the topmost covering camera wins. Of cameras A, B, C with B
        // covering, top.base() points at C and the element before it is B, so A goes, while B and
        // C stay.
        cameras.erase(cameras.begin(), std::prev(top.base()));
    }
    // A first camera that fills the whole target with its sky writes every pixel: only depth needs clearing.
    const bool skyFills =
        !cameras.empty() && cameras.front()->clearFlags == Camera::ClearFlags::Skybox && f.scene->skybox &&
        covers(cameras.front()) &&
        FirstSkyRow(*cameras.front(), *f.scene,
                    std::min(cameras.front()->farClipPlane, fogOpaqueDistance(*f.scene))) == 0;
    // Black outside the UI's opening too, so the UI need not paint it black again. Unscissored: the software
    // rasteriser clears whole tiles as it starts them for next to nothing, but draws a scissored clear as a
    // quad.
    const bool openingIsAll =
        opening_.x0 <= 0 && opening_.y0 <= 0 && opening_.x1 >= width_ && opening_.y1 >= height_;
    const bool black = !skyFills || !openingIsAll;
    glClearColor(0, 0, 0, 1);
    glDisable(GL_SCISSOR_TEST);
    // f.scene is used above without a test because cameras is only ever filled from it. A first
    // sky row other than 0 counts as not filling, since the rows left out paint nothing.
    glClear(black ? GL_COLOR_BUFFER_BIT | kDepthClear : kDepthClear);
    // Needs the pruned camera list and has to run before the loop below, which skips the renderers
    // it hides.
    ChooseLevels(world, f);
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->sharedMaterial || lodHidden_.contains(r)) {
            continue;
        }
        const auto* filter = r->gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) {
            continue;
        }
        GlStaticBatches::Item it;
        it.renderer = r;
        it.mesh = filter->mesh;
        it.material = r->sharedMaterial;
        it.model = r->transform().LocalToWorldMatrix();
        it.layer = r->gameObject().layer;
        // Sorts the item into the opaque or the blended pass: an alpha of 0.5 is blended, one of 1
        // is not.
        it.opaque = r->sharedMaterial->color.a >= 0.999f;
        f.items.push_back(std::move(it));
    }
    if (staticBatching_) {
        batches_.update(f.items, frame_);
    }
    // Sized after the batcher has had the list, so that the arrays match the items as they now
    // stand.
    f.itemLo.resize(f.items.size());
    f.itemHi.resize(f.items.size());
    f.itemMesh.resize(f.items.size());
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        // Asked for every item, in view or not, so a mesh behind the camera still counts as used
        // and is not collected. The pointers stay good while later calls insert, because an
        // unordered_map does not move its elements.
        f.itemMesh[i] = meshes_.get(f.items[i].mesh, frame_);
        if (f.itemMesh[i]) {
            worldBox(f.items[i].model, f.itemMesh[i]->boundsMin, f.itemMesh[i]->boundsMax, f.itemLo[i],
                     f.itemHi[i]);
        }
    }
    if (f.scene) {
        if (Light* sun = f.scene->ActiveSun()) {
            // Turned round so that it points towards the sun, which is also where DrawSky puts the
            // disc. Without a sun the colour stays zero and no disc is drawn.
            f.sunDir = -sun->direction();
            f.sunColor = glm::vec3(sun->color) * sun->intensity;
        }
        // At a lower scale the occluders would be drawn at a size of their own, measured to cost more than
        // they save.
        if (!scaled) {
            // Comes after the frame's clear and before the cameras. The first camera finds
            // depthClear still true and leaves the depth buffer alone, so depth written here is
            // kept.
            ui_->DrawOccluders(world, width_, height_, textures_, frame_);
        }
        for (Camera* cam : cameras) {
            DrawCamera(*cam, f);
            // Every later camera has to clear depth for itself if its flags ask for it.
            f.depthClear = false;
            ++stats_.cameras;
        }
    }

    glDisable(GL_SCISSOR_TEST);
    if (scaled) {
        // Only the open part: the UI paints the rest.
        opening_ = {open.x0, open.y0, open.x1, open.y1};
        Scissor(0, 0, fullW, fullH);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
        width_ = fullW;
        height_ = fullH;
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(view_.Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, viewColor_);
        glUniform1i(view_.Uniform("uView"), 0);
        // The share of the texture that was drawn this frame, for example 0.5 by 0.5; the rest may
        // hold an older frame.
        glUniform2f(view_.Uniform("uPart"), static_cast<float>(viewW) / static_cast<float>(fullW),
                    static_cast<float>(viewH) / static_cast<float>(fullH));
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(0, 0, width_, height_);
    // Passed on only when the clear has blackened the target itself. In a scaled frame that clear
    // went to the offscreen texture, so the UI gets null.
    const GlUiRenderer::PixelRect* blackOutside = black && !scaled && !openingIsAll ? &open : nullptr;
    stats_.uiQuads = ui_->render(world, width_, height_, textures_, frame_, blackOutside);
    glBindVertexArray(0);

    // After all drawing, because f.itemMesh points into the entries that Collect may erase.
    if (frame_ % kCollectEvery == 0) {
        meshes_.Collect(frame_);
        textures_.Collect(frame_);
    }
}

// Limits drawing to the given rectangle and the UI's opening together. x = 0 and w = 100 with an
// opening from 40 to 60 gives 40 and a width of 20. Rectangles that do not meet give a size of 0,
// as GL rejects a negative one.
void GlRenderer::Scissor(int x, int y, int w, int h) {
    const int x0 = std::max(x, opening_.x0), y0 = std::max(y, opening_.y0);
    const int x1 = std::min(x + w, opening_.x1), y1 = std::min(y + h, opening_.y1);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    glEnable(GL_SCISSOR_TEST);
}

// Collects the renderers of every level but the chosen one. A group that is disabled, or that no
// camera draws, adds nothing, so all its levels stay visible.
void GlRenderer::ChooseLevels(World& world, const Frame& f) {
    lodHidden_.clear();
    for (LodGroup* g : world.FindObjectsOfType<LodGroup>()) {
        if (!g->enabled() || g->levels.empty()) {
            continue;
        }
        // The first camera that draws its layer decides; the overlays above it draw other layers.
        const int layer = g->gameObject().layer;
        const Camera* cam = nullptr;
        for (const Camera* c : f.cameras) {
            if (layer < 0 || layer > 31 || (c->cullingMask & (1 << layer)) != 0) {
                cam = c;
                break;
            }
        }
        if (!cam) {
            continue;
        }
        const int keep = g->LevelFor(*cam);
        for (int i = 0; i < static_cast<int>(g->levels.size()); ++i) {
            if (i == keep) {
                continue;
            }
            for (const auto& r : g->levels[static_cast<std::size_t>(i)].renderers) {
                // A reference whose renderer no longer resolves is passed over.
                if (MeshRenderer* m = r.get()) {
                    lodHidden_.insert(m);
                }
            }
        }
    }
}

// Draws one camera's part of the target: viewport and culling first, then its clear or sky, then
// static batches, opaque items and blended items. The clear comes after the culling because a
// depth-only camera clears just the area its visible meshes reach.
void GlRenderer::DrawCamera(Camera& cam, Frame& f) {
    const RenderScene& scene = *f.scene;
    // Each edge is rounded by itself, not the width, so two cameras sharing an edge meet without a
    // gap: at 0.5 of 1281 pixels both get 641.
    const int x0 =
        std::clamp(static_cast<int>(std::lround(cam.rect.x * static_cast<float>(width_))), 0, width_);
    const int y0 =
        std::clamp(static_cast<int>(std::lround(cam.rect.y * static_cast<float>(height_))), 0, height_);
    const int x1 = std::clamp(
        static_cast<int>(std::lround((cam.rect.x + cam.rect.z) * static_cast<float>(width_))), 0, width_);
    const int y1 = std::clamp(
        static_cast<int>(std::lround((cam.rect.y + cam.rect.w) * static_cast<float>(height_))), 0, height_);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const int vw = x1 - x0, vh = y1 - y0;
    glViewport(x0, y0, vw, vh);
    Scissor(x0, y0, vw, vh);
    // Also needed for clearing: glClear leaves depth untouched while the mask is off.
    glDepthMask(GL_TRUE);

    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    // The projection divides by the near distance and by far - near, so both are kept above zero
    // whatever the camera holds.
    const float nearP = std::max(cam.nearClipPlane, 1e-4f);
    const float farP = std::max(cam.farClipPlane, nearP * 1.001f);
    const float fov = std::clamp(cam.fieldOfView, 0.01f, 179.0f);
    const glm::mat4 view = cam.WorldToCameraMatrix();
    const glm::mat4 proj =
        cam.orthographic ? glm::orthoLH_NO(-cam.orthographicSize * aspect, cam.orthographicSize * aspect,
                                           -cam.orthographicSize, cam.orthographicSize, nearP, farP)
                         : glm::perspectiveLH_NO(glm::radians(fov), aspect, nearP, farP);

    const glm::mat4 viewProj = proj * view;
    const auto planes = frustumPlanes(viewProj);
    // Nothing further than this needs drawing, be it cut off by the far plane or lost in fog.
    const glm::vec3 eye = cam.transform().position();
    const float maxDistance = std::min(farP, fogOpaqueDistance(scene));

    const float fogMode = !scene.fog                              ? 0.0f
                          : scene.fogMode == FogMode::Linear      ? 1.0f
                          : scene.fogMode == FogMode::Exponential ? 2.0f
                                                                  : 3.0f;
    const glm::mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    // Uniforms belong to a program, so both get the camera's values now and useMaterial can switch
    // between them freely.
    for (int i = 0; i < 2; ++i) {
        const MeshUniforms& u = mu_[i];
        glUseProgram(mesh_[i].Id());
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
        glUniform3fv(u.sunDir, 1, glm::value_ptr(f.sunDir));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(f.sunColor));
        glUniform3fv(u.ambient, 1, glm::value_ptr(glm::vec3(scene.ambientLight)));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(glm::vec3(scene.fogColor)));
        glUniform4f(u.fog, fogMode, scene.fogDensity, scene.fogStartDistance, scene.fogEndDistance);
        glUniform1i(u.tex, 0);
        // Static batches are already in world space.
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
    }
    int program = -1;
    const Material* boundMaterial = nullptr;
    bool culling = true;
    GLenum frontFace = GL_CW;
    // Sets only what differs from the last material, which is why grouping items by material pays.
    // The textured program is used when the cache returns a texture name other than 0.
    auto useMaterial = [&](const Material& m) {
        if (&m == boundMaterial) {
            return;
        }
        boundMaterial = &m;
        const unsigned tex = textures_.get(m.mainTexture, frame_);
        const int want = tex != 0 ? 1 : 0;
        if (want != program) {
            program = want;
            glUseProgram(mesh_[program].Id());
        }
        glUniform4fv(mu_[program].color, 1, glm::value_ptr(m.color));
        glUniform1f(mu_[program].lit, m.shader == "Unlit" ? 0.0f : 1.0f);
        if (tex != 0) {
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        const bool wantCull = m.GetFloat("doubleSided", 0.0f) <= 0.0f;
        if (wantCull != culling) {
            culling = wantCull;
            wantCull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
    };
    // Remembers the winding in frontFace, so glFrontFace is called only on a change. The variable
    // has to agree with GL, which the state reset after the clear makes sure of.
    auto setFront = [&](GLenum face) {
        if (face != frontFace) {
            frontFace = face;
            glFrontFace(face);
        }
    };
    // A layer number outside 0..31 has no bit in the mask and is drawn by every camera.
    auto onLayer = [&](int layer) {
        return layer < 0 || layer > 31 || (cam.cullingMask & (1 << layer)) != 0;
    };
    auto hidden = [&](const glm::vec3& lo, const glm::vec3& hi) {
        return boxOutside(planes, lo, hi) || boxDistance(eye, lo, hi) > maxDistance;
    };

    // Nearest first, so that the depth test spares the shading of what stands behind.
    std::vector<std::pair<float, const GlStaticBatches::Batch*>> visibleBatches;
    for (const GlStaticBatches::Batch* b : batches_.Batches()) {
        if (!onLayer(b->layer)) {
            continue;
        }
        if (hidden(b->boundsMin, b->boundsMax)) {
            ++stats_.culled;
            continue;
        }
        visibleBatches.push_back({boxDistance(eye, b->boundsMin, b->boundsMax), b});
    }
    std::sort(visibleBatches.begin(), visibleBatches.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The rest, opaque first grouped by material, then the blended ones from far to near.
    std::vector<std::size_t> opaque, blended;
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        if (!f.itemMesh[i] || !onLayer(f.items[i].layer)) {
            continue;
        }
        if (hidden(f.itemLo[i], f.itemHi[i])) {
            ++stats_.culled;
            continue;
        }
        (f.items[i].opaque ? opaque : blended).push_back(i);
    }
    // Ordering by address has no meaning beyond putting items with the same material next to each
    // other.
    std::sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
        return f.items[a].material.get() < f.items[b].material.get();
    });
    std::vector<float> depth(f.items.size(), 0.0f);
    for (std::size_t i : blended) {
        // Measured to the centre of the item's box, so large blended objects that overlap are
        // ordered only roughly.
        depth[i] = glm::length((f.itemLo[i] + f.itemHi[i]) * 0.5f - eye);
    }
    std::sort(blended.begin(), blended.end(),
              [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });

    // The pixels this camera's meshes can reach, as x0, y0, x1, y1.
    int drawn[4] = {x1, y1, x0, y0};
    // Grows the drawn rectangle by the projection of a box. It starts inside out, with its minimum
    // at the far edges, so that the first box sets it and a camera with no visible mesh leaves it
    // empty.
    auto reach = [&](const glm::vec3& lo, const glm::vec3& hi) {
        for (int k = 0; k < 8; ++k) {
            // The three bits of k choose the corner: k = 5 is hi.x, lo.y, hi.z.
            const glm::vec4 c =
                viewProj * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.0f);
            if (c.w <= 1e-4f) {
                // Reaches behind the eye: its projection is unbounded.
                drawn[0] = x0;
                drawn[1] = y0;
                drawn[2] = x1;
                drawn[3] = y1;
                return;
            }
            // From -1..1 to pixels: 0.5 in a view 800 wide starting at 0 gives 600. The rectangle
            // is then rounded outwards with a pixel to spare and kept within the camera's own.
            const float px = static_cast<float>(x0) + (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(vw);
            const float py = static_cast<float>(y0) + (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(vh);
            drawn[0] = std::min(drawn[0], std::max(x0, static_cast<int>(std::floor(px)) - 1));
            drawn[1] = std::min(drawn[1], std::max(y0, static_cast<int>(std::floor(py)) - 1));
            drawn[2] = std::max(drawn[2], std::min(x1, static_cast<int>(std::ceil(px)) + 1));
            drawn[3] = std::max(drawn[3], std::min(y1, static_cast<int>(std::ceil(py)) + 1));
        }
    };
    if (cam.clearFlags == Camera::ClearFlags::Depth && !f.depthClear) {
        for (const auto& [distance, b] : visibleBatches) {
            reach(b->boundsMin, b->boundsMax);
        }
        for (std::size_t i : opaque) {
            reach(f.itemLo[i], f.itemHi[i]);
        }
        for (std::size_t i : blended) {
            reach(f.itemLo[i], f.itemHi[i]);
        }
    }
    const bool drawsAnything = drawn[2] > drawn[0] && drawn[3] > drawn[1];

    const glm::vec4 bg = cam.backgroundColor;
    switch (cam.clearFlags) {
    case Camera::ClearFlags::Skybox:
        // Without a sky material the camera falls back to its background colour. The scissor set
        // above keeps every clear here within the camera's rectangle.
        if (!scene.skybox) {
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | (f.depthClear ? 0 : kDepthClear));
        } else {
            if (!f.depthClear) {
                glClear(kDepthClear);
            }
            // The sky is the clear: painted first without a depth test, which on a software rasteriser
            // costs less than testing every pixel against the scene afterwards.
            DrawSky(f, proj * glm::mat4(glm::mat3(view)),
                    FirstSkyRow(cam, scene, std::min(farP, fogOpaqueDistance(scene))));
        }
        break;
    case Camera::ClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | (f.depthClear ? 0 : kDepthClear));
        break;
    case Camera::ClearFlags::Depth:
        if (!f.depthClear && drawsAnything) {
            // Only where this camera draws: an overlay (the weapon) covers a corner of the view, and
            // clearing every pixel costs as much as drawing it.
            Scissor(drawn[0], drawn[1], drawn[2] - drawn[0], drawn[3] - drawn[1]);
            glClear(kDepthClear);
            // Back to the camera's whole rectangle, which the meshes are drawn against.
            Scissor(x0, y0, vw, vh);
        }
        break;
    case Camera::ClearFlags::Nothing:
        break;
    }

    // The sky may have left its own program bound.
    program = -1;
    glActiveTexture(GL_TEXTURE0);
    // Set in full because DrawSky turns depth testing and culling off, and the previous camera or
    // the UI may have left other state. The cached culling and winding have to be brought in line
    // with GL at the same point.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    culling = true;
    glFrontFace(GL_CW);

    // Has to come before the single items: batches rely on the identity model matrix set above,
    // and drawItem overwrites it.
    for (const auto& [distance, b] : visibleBatches) {
        useMaterial(*b->material);
        b->geometry.Draw();
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.triangles += b->triangles;
    }

    std::vector<std::pair<float, const GlMeshCache::Part*>> visibleParts;
    auto drawItem = [&](std::size_t i) {
        const auto& it = f.items[i];
        useMaterial(*it.material);
        const glm::mat3 m3(it.model);
        // A negative determinant means the transform mirrors. That reverses the winding on screen,
        // and without the switch the front faces would be culled.
        setFront(glm::determinant(m3) < 0.0f ? GL_CCW : GL_CW);
        // After useMaterial, since that call decides which program is current and so which one
        // receives the matrix.
        glUniformMatrix4fv(mu_[program].model, 1, GL_FALSE, glm::value_ptr(it.model));
        const glm::mat3 normalMat = glm::transpose(glm::inverse(m3));
        glUniformMatrix3fv(mu_[program].normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        const GlMeshCache::Entry& mesh = *f.itemMesh[i];
        if (mesh.parts.empty()) {
            mesh.geometry.Draw();
            ++stats_.drawCalls;
            stats_.triangles += mesh.geometry.IndexCount() / 3;
            return;
        }
        // A big mesh draws only its parts in view, nearest first so the depth test spares the ones behind.
        visibleParts.clear();
        for (const auto& p : mesh.parts) {
            glm::vec3 lo, hi;
            worldBox(it.model, p.boundsMin, p.boundsMax, lo, hi);
            if (hidden(lo, hi)) {
                ++stats_.culled;
                continue;
            }
            visibleParts.push_back({boxDistance(eye, lo, hi), &p});
        }
        std::sort(visibleParts.begin(), visibleParts.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, p] : visibleParts) {
            mesh.geometry.DrawRange(p->first, p->count);
            ++stats_.drawCalls;
            stats_.triangles += p->count / 3;
        }
    };
    for (std::size_t i : opaque) {
        drawItem(i);
    }
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        // Alpha is blended apart from colour so that the target stays opaque: a source of 0.5 over
        // 1 gives 0.5 + 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the opaque ones but do not write depth, so
        // they cannot hide one another.
        glDepthMask(GL_FALSE);
        for (std::size_t i : blended) {
            drawItem(i);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    setFront(GL_CW);
    glEnable(GL_CULL_FACE);
}

// Finds the lowest sky row worth drawing when the material describes a round ground about the
// world's origin. It returns 0, the whole dome, when the eye is outside that circle or not above
// it, and when the circle's edge may lie past the far plane or the fog limit.
int GlRenderer::FirstSkyRow(const Camera& cam, const RenderScene& scene, float maxDistance) {
    const Material& m = *scene.skybox;
    const float radius = m.GetFloat("groundRadius", 0.0f);
    const float ground = m.GetFloat("groundHeight", 0.0f);
    const glm::vec3 eye = cam.transform().position();
    // The shortest way to the circle's edge, so the angle derived from it holds in every
    // direction.
    const float across = radius - glm::length(glm::vec2(eye.x, eye.z));
    const float above = eye.y - ground;
    if (radius <= 0.0f || across <= 0.0f || above <= 0.0f || cam.orthographic ||
        std::sqrt(across * across + above * above) >= maxDistance) {
        return 0;
    }
    // Looking further down than this, every view ray meets the ground inside its circle.
    const float cut = -glm::degrees(std::atan2(above, across));
    int row = 0;
    // A row is left out only if its upper edge is at or below the cut. With the eye 2 above the
    // centre of a circle of radius 500 the cut is about -0.23 degrees, so row becomes 4, which
    // starts at -2.
    while (row + 1 < kSkyRowCount && kSkyRows[row + 1] <= cut) {
        ++row;
    }
    return row;
}

// Paints the sky behind everything else, then adds the sun's disc. The matrix carries the camera's
// rotation but not its position, so the sky never comes nearer. Colours the material lacks are
// derived from those it has.
void GlRenderer::DrawSky(const Frame& f, const glm::mat4& viewRotProj, int firstRow) {
    const RenderScene& scene = *f.scene;
    const Material& m = *scene.skybox;
    const glm::vec4 top = m.GetColor("topColor", m.color);
    const glm::vec4 horizon = m.GetColor("horizonColor", glm::mix(top, glm::vec4(1.0f), 0.55f));
    const glm::vec4 bottom = m.GetColor("bottomColor", horizon * 0.7f);
    glUseProgram(sky_.Id());
    glUniformMatrix4fv(sky_.Uniform("uViewRotProj"), 1, GL_FALSE, glm::value_ptr(viewRotProj));
    glUniform3fv(sky_.Uniform("uTop"), 1, glm::value_ptr(glm::vec3(top)));
    glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(horizon)));
    glUniform3fv(sky_.Uniform("uBottom"), 1, glm::value_ptr(glm::vec3(bottom)));
    glUniform1f(sky_.Uniform("uExponent"), std::max(m.GetFloat("exponent", 0.55f), 0.01f));
    glUniform3fv(sky_.Uniform("uSunDir"), 1, glm::value_ptr(f.sunDir));
    glUniform3fv(sky_.Uniform("uSunColor"), 1, glm::value_ptr(f.sunColor));
    const glm::vec3 fog(scene.fogColor);
    glUniform4f(sky_.Uniform("uFogColor"), fog.r, fog.g, fog.b, scene.fog ? 0.6f : 0.0f);
    glDisable(GL_DEPTH_TEST);
    // The sky leaves no depth behind, so meshes drawn later cover it at any distance.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUniform1fv(sky_.Uniform("uRows"), kSkyRowCount + 1, kSkyRows);
    glUniform1i(sky_.Uniform("uFirstRow"), firstRow);
    glBindVertexArray(emptyVao_);
    // Six vertices per quad: the whole dome is 14 * 48 * 6 = 4032, and from row 4 on it is 2880.
    glDrawArrays(GL_TRIANGLES, 0, (kSkyRowCount - firstRow) * kSkyAround * 6);
    const float sunSize = std::max(m.GetFloat("sunSize", 1.0f), 0.0f);
    if (sunSize > 0.0f && glm::length(f.sunColor) > 0.0f) {
        // The disc ends where cos(angle) = 1 - 0.0006 * size; the quad leaves a margin round it.
        const glm::vec3 d = glm::normalize(f.sunDir);
        // For small angles cos(a) is about 1 - a * a / 2, so the disc's radius is sqrt(2 * 0.0006
        // * size). Size 1 gives 0.035, and 0.045 with the margin.
        const float half = 1.3f * std::sqrt(2.0f * 0.0006f * sunSize);
        // The cross product with up shrinks to nothing when the sun stands nearly overhead, so x
        // takes its place there.
        const glm::vec3 side =
            glm::normalize(glm::cross(std::abs(d.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), d));
        const glm::vec3 upDir = glm::cross(d, side);
        glUseProgram(sun_.Id());
        glUniformMatrix4fv(sun_.Uniform("uViewRotProj"), 1, GL_FALSE, glm::value_ptr(viewRotProj));
        glUniform3fv(sun_.Uniform("uSunDir"), 1, glm::value_ptr(d));
        glUniform3fv(sun_.Uniform("uSide"), 1, glm::value_ptr(side * half));
        glUniform3fv(sun_.Uniform("uUpDir"), 1, glm::value_ptr(upDir * half));
        glUniform3fv(sun_.Uniform("uSunColor"), 1, glm::value_ptr(f.sunColor));
        glUniform1f(sun_.Uniform("uSunSize"), sunSize);
        glEnable(GL_BLEND);
        // Adds the sun's light to the sky already painted, so it can only brighten it.
        glBlendFunc(GL_ONE, GL_ONE);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
}

// Returns the last frame as RGBA rows from top to bottom, or nothing before the first frame. It
// reads the framebuffer that render drew to, so that one must still exist and hold the picture.
std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
    if (!ready_ || frame_ == 0) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    std::vector<std::uint8_t> out(raw.size());
    for (int y = 0; y < height_; ++y) {
        // GL delivers the bottom row first, so the rows are copied in reverse: of 600 rows, row 0
        // of the result is row 599 of the raw data.
        std::copy_n(raw.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, rowBytes,
                    out.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    return out;
}

} // namespace hg::engine
