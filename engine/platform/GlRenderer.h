#pragma once

#include "engine/platform/GlMeshCache.h"
#include "engine/platform/GlProgram.h"
#include "engine/platform/GlStaticBatches.h"
#include "engine/platform/GlTextureCache.h"
#include "engine/render/ViewScaleGovernor.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace hg::engine {

class Camera;
class GlUiRenderer;
class MeshRenderer;
class RenderScene;
class World;

// Draws a world on OpenGL 3.3 core (or ES 3.0): every enabled camera in depth order into its part of the
// target, each with its clear flags (the gradient sky, a solid colour, depth only or nothing), the mesh
// renderers on the camera's layers lit by the sun with the scene's ambient light and fog, culled by view;
// then the retained canvases and the immediate-mode GUI's last pass on top. Of a LodGroup only the level
// that the first camera drawing its layer needs is drawn.
//
// Materials: "Unlit" skips the lighting; a colour alpha below 1 is blended, back to front; the float
// "doubleSided" above 0 draws both faces. The sky material's main colour is the top of the sky, with the
// colours "horizonColor" and "bottomColor" and the floats "exponent" (how fast the top colour takes over
// above the horizon) and "sunSize" (0 hides the sun's disc). The floats "groundRadius" and "groundHeight"
// promise ground at or above that height everywhere within that distance of the origin: the part of the sky
// it hides from the camera is then not drawn at all.
//
// Call init and render with the GL context current; destroy it with the context still current. It draws
// into whatever framebuffer is bound when render is called (the window's, or an offscreen one).
class GlRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0; // scene draws, batches included
        int triangles = 0; // scene triangles sent
        int batches = 0;   // static batches drawn
        int culled = 0;    // renderers and batches left out by view or distance
        int uiQuads = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the shaders and the glyph atlas; false (logged) when the context cannot run them.
    bool Init();
    bool Ready() const { return ready_; }
    void render(World& world, int width, int height);

    // The last frame's pixels: RGBA, width * height * 4 bytes, the top row first. Empty before a frame.
    std::vector<std::uint8_t> ReadPixels() const;
    int Width() const { return width_; }
    int height() const { return height_; }
    const Stats& stats() const { return stats_; }

    // On by default; off draws every renderer on its own, for comparison.
    void SetStaticBatching(bool on) { staticBatching_ = on; }

    // The 3D view is drawn at this share of the target's width and height and stretched over it; the UI
    // is always drawn at full resolution. A fixed scale (kMinViewScale..1), or adaptive: chosen by a
    // ViewScaleGovernor from the last frames' times (from one render call to the next).
    static constexpr float kMinViewScale = ViewScaleGovernor::kMinScale;
    void SetViewScale(float scale);
    void SetAdaptiveViewScale(double budgetSeconds);
    // The scale the last frame's view was drawn at.
    float ViewScale() const { return viewScale_; }

private:
    struct Frame;
    // Leaves out the renderers of the detail levels the cameras do not need this frame.
    void ChooseLevels(World& world, const Frame& f);
    void DrawCamera(Camera& cam, Frame& f);
    // The lowest row of the sky dome the camera can see past the scene's ground (see the sky material).
    static int FirstSkyRow(const Camera& cam, const RenderScene& scene, float maxDistance);
    void DrawSky(const Frame& f, const glm::mat4& viewRotProj, int firstRow);
    // Scissors to this rectangle (x, y, width, height) within the frame's opening and enables the test.
    void Scissor(int x, int y, int w, int h);

    bool ready_ = false;
    bool staticBatching_ = true;
    int width_ = 0;
    int height_ = 0;
    int target_ = 0;
    long frame_ = 0;
    Stats stats_;
    unsigned emptyVao_ = 0;
    GlProgram mesh_[2]; // untextured, textured
    GlProgram sky_;
    GlProgram sun_;
    GlProgram view_;
    struct MeshUniforms {
        int viewProj, model, normalMat, cameraPos, color, sunDir, sunColor, ambient, lit, tex, fogColor, fog;
    } mu_[2]{};
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlStaticBatches batches_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unordered_set<const MeshRenderer*> lodHidden_;

    // Picks this frame's view scale from the time since the last frame began.
    void AdaptViewScale();
    // The offscreen target of a scaled view, made or resized to the size asked.
    void ViewTarget(int width, int height);
    float viewScale_ = 1.0f;
    std::optional<ViewScaleGovernor> governor_; // set when the scale is adaptive
    double lastRenderStart_ = -1;
    unsigned viewFbo_ = 0, viewColor_ = 0, viewDepth_ = 0;
    int viewW_ = 0, viewH_ = 0;
    // The part of the drawing target the UI leaves open, as x0, y0, x1, y1 in its pixels.
    struct {
        int x0, y0, x1, y1;
    } opening_{0, 0, 0, 0};
};

} // namespace hg::engine
