#pragma once

#include <memory>
#include <string>

namespace hg::engine {
class EglContext;
class GlRenderer;
class World;
} // namespace hg::engine

namespace hg::app {

// Pictures of a run without a window: the world as it stands is drawn through an offscreen EGL context with
// the software rasteriser and written as PNG. The context is opened on the first picture and kept, so a
// series of pictures of one run costs one set-up.
class ScreenshotCapture {
public:
    // `viewScale`: the 3D view's share of the resolution (see GlRenderer); pictures are sharp by default.
    explicit ScreenshotCapture(int width = 1280, int height = 720, float viewScale = 1.0f);
    ~ScreenshotCapture();
    ScreenshotCapture(const ScreenshotCapture&) = delete;
    ScreenshotCapture& operator=(const ScreenshotCapture&) = delete;

    // False, with the reason in the log, when there is no offscreen GL or the file cannot be written.
    bool Write(engine::World& world, const std::string& path);

private:
    bool Open();
    int width_, height_;
    float viewScale_;
    bool tried_ = false;
    std::unique_ptr<engine::EglContext> context_;
    std::unique_ptr<engine::GlRenderer> renderer_;
};

} // namespace hg::app
