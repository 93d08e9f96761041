/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers uniform
 * locations by name. build starts by releasing the previous program, so after a failed build id_
 * is 0 and the location cache is empty.
 */
#include "engine/platform/GlProgram.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <vector>

namespace hg::engine {

namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader object.
GLuint compile(const std::string& program, GLenum stage, const std::string& source) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so that log.data() is a terminated string even when the driver
        // reports no message.
        std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::Log(fmt::format("Renderer: the {} {} shader does not compile: {}", program,
                               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (id_ != 0) {
        glDeleteProgram(id_);
        id_ = 0;
    }
    // Locations belong to one linked program and may differ in the next.
    uniforms_.clear();
}

bool GlProgram::build(const std::string& name, const std::string& vertex, const std::string& fragment) {
    Release();
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    // Checked after both compiles, so that errors in both stages reach the log in one run.
    // glDeleteShader ignores 0, which lets both be deleted without asking which one failed.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes away with the program, so no
    // shader names need keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        std::vector<char> log(1024);
        glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::Log(fmt::format("Renderer: the {} shaders do not link: {}", name, log.data()));
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

int GlProgram::Uniform(std::string_view name) {
    auto it = uniforms_.find(std::string(name));
    if (it != uniforms_.end()) {
        return it->second;
    }
    const int loc = glGetUniformLocation(id_, std::string(name).c_str());
    // A location of -1 is cached as well, so an unused name asks the driver only once; glUniform
    // calls ignore -1.
    uniforms_.emplace(std::string(name), loc);
    return loc;
}

} // namespace hg::engine
