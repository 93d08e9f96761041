#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string_view>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::content {

// The blocky four-legged body of an animal: a body, a head in front of it and four legs hanging from hips,
// each a part the clips pose by name ("Model", "Head", "LegFL", "LegFR", "LegBL", "LegBR").
struct BodyPlan {
    std::string_view name;
    glm::vec3 body; // width, height, length
    glm::vec3 head;
    float legLength;
    float legWidth;
    glm::vec4 coat;
    glm::vec4 headCoat;
};

// The plan of an animal by its tag ("Wolf", "Goat", "cow", ...); the wolf's for an unknown tag.
const BodyPlan& bodyPlan(std::string_view tag);

// Builds the parts below `animal`, standing on its origin and facing +Z; returns the "Model" part.
engine::GameObject& makeAnimalModel(engine::World& w, engine::GameObject& animal, const BodyPlan& plan);

// The box a shot has to land in: from the ground to the top of the head, tail to snout.
glm::vec3 bodyBoxSize(const BodyPlan& plan);
glm::vec3 bodyBoxCentre(const BodyPlan& plan);

} // namespace hg::content
