#include "content/assets/AnimalModels.h"

#include "content/assets/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace hg::content {

namespace {

// Sizes in metres; colours as the coats are.
constexpr BodyPlan kPlans[] = {
    {"Wolf",
     {0.45f, 0.45f, 1.1f},
     {0.3f, 0.3f, 0.45f},
     0.5f,
     0.12f,
     {0.45f, 0.45f, 0.48f, 1},
     {0.35f, 0.35f, 0.38f, 1}},
    {"Bear",
     {0.9f, 0.85f, 1.6f},
     {0.5f, 0.45f, 0.5f},
     0.55f,
     0.25f,
     {0.32f, 0.2f, 0.1f, 1},
     {0.28f, 0.17f, 0.08f, 1}},
    {"Lion",
     {0.6f, 0.6f, 1.5f},
     {0.55f, 0.55f, 0.5f},
     0.6f,
     0.16f,
     {0.8f, 0.62f, 0.3f, 1},
     {0.55f, 0.35f, 0.15f, 1}},
    {"Goat",
     {0.35f, 0.4f, 0.8f},
     {0.22f, 0.25f, 0.35f},
     0.45f,
     0.08f,
     {0.92f, 0.9f, 0.85f, 1},
     {0.8f, 0.78f, 0.72f, 1}},
    {"Stag",
     {0.45f, 0.55f, 1.2f},
     {0.25f, 0.3f, 0.45f},
     0.8f,
     0.09f,
     {0.6f, 0.38f, 0.2f, 1},
     {0.5f, 0.3f, 0.15f, 1}},
    {"Sheep",
     {0.55f, 0.5f, 0.9f},
     {0.25f, 0.28f, 0.35f},
     0.4f,
     0.09f,
     {0.95f, 0.95f, 0.92f, 1},
     {0.2f, 0.2f, 0.2f, 1}},
    {"cow",
     {0.7f, 0.8f, 1.7f},
     {0.4f, 0.4f, 0.5f},
     0.7f,
     0.15f,
     {0.95f, 0.95f, 0.95f, 1},
     {0.15f, 0.15f, 0.15f, 1}},
    {"zebra",
     {0.5f, 0.6f, 1.4f},
     {0.3f, 0.35f, 0.55f},
     0.8f,
     0.1f,
     {0.9f, 0.9f, 0.9f, 1},
     {0.1f, 0.1f, 0.1f, 1}},
};

engine::GameObject& part(engine::World& w, const std::string& name, engine::GameObject& parent,
                         const glm::vec3& at) {
    engine::GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.transform().localPosition = at;
    return g;
}

} // namespace

const BodyPlan& bodyPlan(std::string_view tag) {
    for (const BodyPlan& p : kPlans) {
        if (p.name == tag) {
            return p;
        }
    }
    return kPlans[0];
}

engine::GameObject& makeAnimalModel(engine::World& w, engine::GameObject& animal, const BodyPlan& plan) {
    const std::string id(plan.name);
    const auto coat = makeColorMaterial(id + "Coat", plan.coat);
    const auto headCoat = makeColorMaterial(id + "Head", plan.headCoat);
    engine::GameObject& model = part(w, "Model", animal, {0, 0, 0});

    const float bodyY = plan.legLength + plan.body.y * 0.5f;
    engine::GameObject& body = part(w, "Body", model, {0, bodyY, 0});
    addMesh(body, makeBoxMesh(id + "Body", plan.body), coat);

    // The head's pivot is the neck, so raising it for a roar turns it about the neck.
    const glm::vec3 neck{0, bodyY + plan.body.y * 0.3f, plan.body.z * 0.5f};
    engine::GameObject& head = part(w, "Head", model, neck);
    addMesh(head, makeBoxMesh(id + "HeadBox", plan.head, {0, plan.head.y * 0.2f, plan.head.z * 0.5f}),
            headCoat);

    // Legs hang from their hips, so a swing turns them about the hip.
    const glm::vec3 leg{plan.legWidth, plan.legLength, plan.legWidth};
    const auto legMesh = makeBoxMesh(id + "Leg", leg, {0, -plan.legLength * 0.5f, 0});
    const float x = plan.body.x * 0.5f - plan.legWidth * 0.5f;
    const float z = plan.body.z * 0.5f - plan.legWidth;
    const struct {
        const char* name;
        glm::vec3 hip;
    } legs[] = {{"LegFL", {-x, plan.legLength, z}},
                {"LegFR", {x, plan.legLength, z}},
                {"LegBL", {-x, plan.legLength, -z}},
                {"LegBR", {x, plan.legLength, -z}}};
    for (const auto& l : legs) {
        addMesh(part(w, l.name, model, l.hip), legMesh, coat);
    }
    return model;
}

glm::vec3 bodyBoxSize(const BodyPlan& plan) {
    const float height = plan.legLength + plan.body.y + plan.head.y * 0.5f;
    return {plan.body.x, height, plan.body.z + plan.head.z};
}

glm::vec3 bodyBoxCentre(const BodyPlan& plan) {
    return {0.0f, bodyBoxSize(plan).y * 0.5f, plan.head.z * 0.5f};
}

} // namespace hg::content
