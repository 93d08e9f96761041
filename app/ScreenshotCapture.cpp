/*
 * Draws the world offscreen on demand. Each write goes through a set-up that runs at most once,
 * and its outcome, good or bad, stands for the object's lifetime.
 */
#include "app/ScreenshotCapture.h"

#include "engine/core/World.h"
#include "engine/platform/EglContext.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"

namespace hg::app {

ScreenshotCapture::ScreenshotCapture(int width, int height, float viewScale)
    : width_(width), height_(height), viewScale_(viewScale) {}

ScreenshotCapture::~ScreenshotCapture() {
    // The renderer's GL objects go while their context is still current.
    if (context_ && context_->Valid()) {
        context_->MakeCurrent();
    }
    renderer_.reset();
    context_.reset();
}

bool ScreenshotCapture::Open() {
    if (tried_) {
        return renderer_ != nullptr;
    }
    // Set before the attempt, so a failed set-up is not tried again for every picture: later calls
    // find renderer_ null and return false at once.
    tried_ = true;
    auto ctx = std::make_unique<engine::EglContext>();
    if (!ctx->Create(width_, height_)) {
        return false;
    }
    auto r = std::make_unique<engine::GlRenderer>();
    if (!r->Init()) {
        return false;
    }
    r->SetViewScale(viewScale_);
    // Stored only once both parts have started, so a non-null renderer_ means context_ is there
    // too, which Write relies on.
    context_ = std::move(ctx);
    renderer_ = std::move(r);
    return true;
}

bool ScreenshotCapture::Write(engine::World& world, const std::string& path) {
    if (!Open()) {
        world.log().Write("Screenshot: no offscreen OpenGL here; " + path + " not written");
        return false;
    }
    context_->BindFramebuffer();
    renderer_->render(world, width_, height_);
    return engine::Screenshot::Capture(*renderer_, path);
}

} // namespace hg::app
