/*
 * Opens an EGL display that needs no window, makes a desktop OpenGL context on it and keeps one
 * framebuffer object as the drawing target. Create runs the whole chain and ends in Resize; once a
 * context exists, it goes straight to Resize. The context is made current without an EGL surface,
 * so there is no default framebuffer to show or read, and drawing has to go through
 * BindFramebuffer.
 */
#include "engine/platform/EglContext.h"

#include "engine/core/Log.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

namespace hg::engine {

namespace {

// Matches whole names in a space-separated list: a hit must start the list or follow a space, and
// end at a space or the terminator. Searching "EGL_foo" in "EGL_foo_bar EGL_foo" passes over the
// first hit, because '_' follows it, and accepts the second. A null list counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) {
        return false;
    }
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) {
            return true;
        }
    }
    return false;
}

// Tries the surfaceless platform first and then the first enumerated device. A display is returned
// only once eglInitialize has succeeded on it, so the caller can use it at once.
EGLDisplay openDisplay() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        if (EGLDisplay d =
                eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            return d;
        }
    }
    if (hasExtension(client, "EGL_EXT_platform_device") &&
        hasExtension(client, "EGL_EXT_device_enumeration")) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (eglQueryDevicesEXT(8, devices, &count) && count > 0) {
            if (EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
                d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                return d;
            }
        }
    }
    return EGL_NO_DISPLAY;
}

} // namespace

EglContext::~EglContext() {
    if (context_) {
        // Order matters: GL names can only be deleted while their context is current, and the
        // context is released from the thread before it is destroyed. The display goes last
        // because the context belongs to it.
        MakeCurrent();
        DestroyFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (display_) {
        eglTerminate(display_);
    }
}

bool EglContext::Create(int width, int height) {
    if (context_) {
        return Resize(width, height);
    }
    EGLDisplay d = openDisplay();
    if (d == EGL_NO_DISPLAY) {
        Debug::Log("Renderer: no EGL display without a window (surfaceless or device platform); cannot draw "
                   "headless");
        return false;
    }
    display_ = d;
    // No window surface on these platforms: the default EGL_WINDOW_BIT would match nothing.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // EGL creates contexts for the currently bound API, which starts out as OpenGL ES, so desktop
    // OpenGL must be bound before eglCreateContext.
    if (!eglChooseConfig(d, configAttribs, &config, 1, &found) || found == 0 || !eglBindAPI(EGL_OPENGL_API)) {
        Debug::Log("Renderer: EGL offers no desktop OpenGL configuration");
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (c == EGL_NO_CONTEXT) {
        Debug::Log(fmt::format("Renderer: EGL cannot make an OpenGL 3.3 core context (error 0x{:x})",
                               eglGetError()));
        return false;
    }
    context_ = c;
    MakeCurrent();
    return Resize(width, height);
}

void EglContext::MakeCurrent() {
    if (context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
}

// Needs the context current. Zeroing the names makes a second call do nothing.
void EglContext::DestroyFramebuffer() {
    if (fbo_ != 0) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
        fbo_ = color_ = depth_ = 0;
    }
}

bool EglContext::Resize(int width, int height) {
    if (!context_) {
        return false;
    }
    // Checked before the old framebuffer is deleted, so a refused size leaves the previous one
    // usable.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Debug::Log(fmt::format("Renderer: offscreen size {}x{} is out of range", width, height));
        return false;
    }
    MakeCurrent();
    DestroyFramebuffer();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one packed renderbuffer, which is why it goes on the combined
    // attachment point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::Log("Renderer: the offscreen framebuffer is incomplete");
        DestroyFramebuffer();
        return false;
    }
    // On success the new framebuffer is still bound, so drawing can follow directly.
    width_ = width;
    height_ = height;
    return true;
}

void EglContext::BindFramebuffer() {
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

} // namespace hg::engine
