#pragma once

namespace hg::engine {

// An OpenGL 3.3 core context with no window and no X server (Mesa's surfaceless platform, falling back to
// the device platform), rendering into its own framebuffer: for headless screenshots and the render tests.
class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Opens the context, makes it current and binds a width x height colour and depth framebuffer. False,
    // with the reason in the log, when EGL or the software rasteriser is not there.
    bool Create(int width, int height);
    // A new framebuffer size; the contents are lost.
    bool Resize(int width, int height);
    void MakeCurrent();
    // Binds the offscreen framebuffer for drawing and reading.
    void BindFramebuffer();

    bool Valid() const { return context_ != nullptr; }
    int Width() const { return width_; }
    int height() const { return height_; }
    unsigned Framebuffer() const { return fbo_; }

private:
    void DestroyFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace hg::engine
