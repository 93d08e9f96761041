#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::content {

// Simple shapes for the procedural models. Each is made once per name and shared: meshes are data the
// renderer reads, nobody changes them after they are made.

// A box of `size` whose centre sits at `centre` in the object's space (a leg hangs below its hip this way).
engine::MeshRef makeBoxMesh(const std::string& name, const glm::vec3& size, const glm::vec3& centre = {});
// An upright cylinder standing on the object's origin.
engine::MeshRef makeCylinderMesh(const std::string& name, float radius, float height, int segments = 10);
// An upright cone standing on the object's origin, for pine crowns.
engine::MeshRef makeConeMesh(const std::string& name, float radius, float height, int segments = 10);

// One shape of a merged mesh: turned by `rotation` about its own origin, then moved by `offset`, and
// coloured per vertex (a part that has colours of its own keeps them, tinted by `color`).
struct MeshPart {
    engine::MeshRef mesh;
    glm::vec3 offset{0.0f};
    glm::vec4 color{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
// The parts as one mesh, drawn in one call (far models with a white material).
engine::MeshRef makeMergedMesh(const std::string& name, const std::vector<MeshPart>& parts);

// A lit material of one colour, shared by name.
engine::MaterialRef makeColorMaterial(const std::string& name, const glm::vec4& color);

// Gives `g` a mesh and a material.
void addMesh(engine::GameObject& g, engine::MeshRef mesh, engine::MaterialRef material);

} // namespace hg::content
