/*
 * Gives render tests a world, an offscreen frame and small builders for what stands in it. A test
 * fills the world, calls Draw and judges the colours in the Picture it gets back. The EGL context
 * sits in one static slot shared by the suites, while world and renderer belong to the single
 * test. A fixture that overrides SetUp must call this one first, because it makes the world
 * current and creates the renderer.
 */
#pragma once

#include "support/TestWorld.h"

#include "engine/platform/EglContext.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screen.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hg::test {

// A frame read back from the renderer, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    glm::vec3 At(int x, int y) const {
        // Four bytes a pixel, rows packed without gaps: at width 1280, pixel (2, 1) starts at byte
        // (1280 + 2) * 4 = 5128. Nothing checks the bounds, so x and y must lie inside the
        // picture.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
    // Mean colour of rows [y0, y1).
    glm::vec3 Rows(int y0, int y1) const {
        // y1 must be greater than y0, as an empty range would divide zero by zero.
        glm::vec3 sum(0.0f);
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < width; ++x) {
                sum += At(x, y);
            }
        }
        return sum / static_cast<float>((y1 - y0) * width);
    }
    // A screen point (origin bottom left, y up) in picture rows.
    glm::vec3 AtScreen(glm::vec3 s) const {
        // The casts drop fractions: at height 720, a y of 0.5 is row 719 and 719.5 is row 0. The
        // point must project inside the frame, since y = 720 would give row -1.
        return At(static_cast<int>(s.x), height - 1 - static_cast<int>(s.y));
    }
    std::size_t DistinctColours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Packs the three channels into one integer without alpha, so pixels that differ only
            // in alpha count once.
            seen.insert(rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16));
        }
        return seen.size();
    }
};

// A world drawn through EGL into a 1280x720 offscreen frame. The context is made once per test program;
// each test gets a fresh renderer, so no cache carries over. HG_RENDER_DUMP=dir writes every picture there.
class RenderRig : public testing::Test {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    static void SetUpTestSuite() {
        // Runs once for each suite, but a context that was made stays in the slot and is reused.
        // After a failure the slot stays null, so the next suite tries again.
        if (!Context()) {
            // Kept to the end of the program: tearing EGL down during exit races the driver's own cleanup.
            auto* c = new engine::EglContext();
            if (c->Create(kWidth, kHeight)) {
                Context() = c;
            } else {
                delete c;
            }
        }
    }

    void SetUp() override {
        ASSERT_TRUE(Context()) << "no headless OpenGL context (EGL surfaceless or device platform with Mesa)";
        engine::Screen::SetSize(kWidth, kHeight);
        world.MakeCurrent();
        Context()->BindFramebuffer();
        renderer = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(renderer->Init());
    }
    void TearDown() override {
        // GL calls made while the renderer is destroyed need a current context, so this comes
        // before the reset.
        Context()->MakeCurrent();
        renderer.reset();
    }

    Picture Draw(const std::string& dumpName = {}) {
        Context()->BindFramebuffer();
        renderer->render(world, kWidth, kHeight);
        Picture p{kWidth, kHeight, renderer->ReadPixels()};
        // A file is written only when the variable is set and the caller gave a name; unnamed
        // draws leave none.
        if (const char* dir = std::getenv("HG_RENDER_DUMP"); dir && !dumpName.empty()) {
            engine::Screenshot::WritePng(std::string(dir) + "/" + dumpName + ".png", p.rgba, kWidth, kHeight);
        }
        return p;
    }

    // A camera at `pos` turned by Euler degrees.
    engine::Camera& camera(glm::vec3 pos, glm::vec3 euler, const std::string& name = "Main Camera") {
        auto& g = world.CreateGameObject(name);
        g.transform().SetPosition(pos);
        g.transform().SetEulerAngles(euler);
        return g.AddComponent<engine::Camera>();
    }
    engine::Light& Sun(glm::vec3 euler = {50, 30, 0}) {
        auto& g = world.CreateGameObject("Sun");
        g.transform().SetEulerAngles(euler);
        return g.AddComponent<engine::Light>();
    }
    engine::MaterialRef sky(glm::vec4 top, glm::vec4 horizon) {
        auto m = engine::makeMaterial("Sky", top, "Skybox");
        m->SetColor("horizonColor", horizon);
        // The scene and the caller share this material, so a test can still change its properties
        // between draws.
        world.service<engine::RenderScene>().skybox = m;
        return m;
    }
    engine::GameObject& object(const std::string& name, engine::MeshRef mesh, engine::MaterialRef mat,
                               glm::vec3 pos) {
        auto& g = world.CreateGameObject(name);
        g.transform().SetPosition(pos);
        g.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
        g.AddComponent<engine::MeshRenderer>().sharedMaterial = std::move(mat);
        return g;
    }

    // Faces wound clockwise seen from outside, as the engine's meshes are.
    static engine::MeshRef box(glm::vec3 size) {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "box";
        const glm::vec3 h = size * 0.5f;
        const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // The two other axes, in cyclic order, span each face: for a = 0 the faces at x = -h.x and
        // x = +h.x spread over y and z. Corners are not shared between faces, so each keeps its
        // own flat normal, giving 24 vertices and 12 triangles.
        for (int a = 0; a < 3; ++a) {
            for (float s : {-1.0f, 1.0f}) {
                const glm::vec3 n = axes[a] * s;
                const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
                quad(*m, n * h, u * h, v * h, n);
            }
        }
        return m;
    }
    static engine::MeshRef ground(float size) {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "ground";
        quad(*m, {0, 0, 0}, {size * 0.5f, 0, 0}, {0, 0, size * 0.5f}, {0, 1, 0});
        return m;
    }

private:
    // Here c is the centre and u and v are half edges, so the corners are c ± u ± v. The normal is
    // stored as given and must have unit length.
    static void quad(engine::Mesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
        // Taken before the corners are added, so that the indices point at this quad's own: the
        // second quad of a box starts at 4.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (glm::vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
            m.vertices.push_back(p);
            m.normals.push_back(n);
        }
        std::uint32_t t[6] = {0, 1, 2, 0, 2, 3};
        // For the ground, u along x and v along z give a cross product along -y against a normal
        // of +y, so the order becomes 0, 2, 1 and 0, 3, 2.
        if (glm::dot(glm::cross(u, v), n) < 0) { // that order shows its back to the outside: turn it round
            t[1] = 2, t[2] = 1, t[4] = 3, t[5] = 2;
        }
        for (auto i : t) {
            m.triangles.push_back(base + i);
        }
    }
    // Returns a reference to the pointer so that SetUpTestSuite can fill it.
    static engine::EglContext*& Context() {
        static engine::EglContext* c = nullptr;
        return c;
    }

public:
    TestWorld world;
    std::unique_ptr<engine::GlRenderer> renderer;
};

} // namespace hg::test
