#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace hg::engine {

// The one vertex layout of every scene mesh: 36 bytes, colour as normalised bytes.
struct GlVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
    glm::vec2 uv{0.0f};
};

// Indexed triangles in GL buffers with their vertex array, ready for one draw call.
class GlGeometry {
public:
    GlGeometry() = default;
    ~GlGeometry() { Release(); }
    GlGeometry(const GlGeometry&) = delete;
    GlGeometry& operator=(const GlGeometry&) = delete;
    GlGeometry(GlGeometry&& o) noexcept { *this = std::move(o); }
    GlGeometry& operator=(GlGeometry&& o) noexcept;

    void Upload(const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Draw() const;
    // Only the indices [first, first + count): one part of a partitioned mesh.
    void DrawRange(int first, int count) const;
    void Release();
    int IndexCount() const { return count_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int count_ = 0;
};

} // namespace hg::engine
