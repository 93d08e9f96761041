/*
 * Keeps one indexed triangle mesh in GL: Upload creates the vertex array and two buffers on first
 * use and refills them later, and the draw calls bind that array and read its indices. A zero vao_
 * means nothing is allocated. Uploading, drawing, and releasing an allocated mesh need the GL
 * context current.
 */
#include "engine/platform/GlGeometry.h"

#include <cstdint>

#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

namespace hg::engine {

// Takes over the GL names and zeroes them in the source, whose destructor then deletes nothing.
// Without the self check, Release would delete the very buffers being moved.
GlGeometry& GlGeometry::operator=(GlGeometry&& o) noexcept {
    if (this != &o) {
        Release();
        vao_ = std::exchange(o.vao_, 0);
        vbo_ = std::exchange(o.vbo_, 0);
        ibo_ = std::exchange(o.ibo_, 0);
        count_ = std::exchange(o.count_, 0);
    }
    return *this;
}

void GlGeometry::Upload(const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The index buffer binding is stored in the vertex array, so it has to happen while vao_
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, normal)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, uv)));
    } else {
        glBindVertexArray(vao_);
        // Binding vao_ brings its index buffer back but not GL_ARRAY_BUFFER, which is no part of a
        // vertex array's state.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    count_ = static_cast<int>(indices.size());
    glBindVertexArray(0);
}

void GlGeometry::Draw() const {
    if (count_ > 0) {
        glBindVertexArray(vao_);
        glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    }
}

void GlGeometry::DrawRange(int first, int count) const {
    // A range outside the uploaded indices draws nothing: of 12 indices, first 6 with count 6
    // passes, first 9 with count 6 does not.
    if (count > 0 && first >= 0 && first + count <= count_) {
        glBindVertexArray(vao_);
        // The last argument is a byte offset into the index buffer, so first = 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    }
}

void GlGeometry::Release() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        vao_ = vbo_ = ibo_ = 0;
    }
    count_ = 0;
}

} // namespace hg::engine
