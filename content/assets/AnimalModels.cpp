#include "content/assets/AnimalModels.h"

#include "content/assets/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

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

// Beyond this (at the normal field of view) an animal shows as one coarse mesh instead of its six parts.
constexpr float kNearDistance = 70.0f;
// The soft dark patch on the ground under an animal: its size against the body's, and its darkness.
constexpr float kShadowScale = 0.75f;
constexpr float kShadowDarkness = 0.45f;
constexpr int kShadowSides = 12;

// A disc on the ground, dark in the middle and clear at its rim; unlit and blended.
engine::MeshRef makeBlobShadowMesh() {
    static const engine::MeshRef mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "BlobShadow";
        m->vertices.push_back({0, 0, 0});
        m->colors.push_back({0, 0, 0, 1});
        for (int i = 0; i < kShadowSides; ++i) {
            const float a =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(kShadowSides);
            // The inner ring keeps most of the darkness, the outer one fades it out.
            m->vertices.push_back({0.6f * std::sin(a), 0, 0.6f * std::cos(a)});
            m->colors.push_back({0, 0, 0, 0.8f});
            m->vertices.push_back({std::sin(a), 0, std::cos(a)});
            m->colors.push_back({0, 0, 0, 0});
        }
        for (int i = 0; i < kShadowSides; ++i) {
            const auto in0 = static_cast<std::uint32_t>(1 + 2 * i);
            const auto out0 = in0 + 1;
            const auto in1 = static_cast<std::uint32_t>(1 + 2 * ((i + 1) % kShadowSides));
            const auto out1 = in1 + 1;
            // Clockwise seen from above.
            m->triangles.insert(m->triangles.end(), {0, in0, in1, in0, out0, in1, in1, out0, out1});
        }
        m->normals.assign(m->vertices.size(), glm::vec3(0, 1, 0));
        return m;
    }();
    return mesh;
}

engine::MaterialRef blobShadowMaterial() {
    static const engine::MaterialRef material =
        engine::makeMaterial("BlobShadow", {0, 0, 0, kShadowDarkness}, "Unlit");
    return material;
}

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
    std::vector<engine::Ref<engine::MeshRenderer>> near{*body.GetComponent<engine::MeshRenderer>(),
                                                        *head.GetComponent<engine::MeshRenderer>()};
    std::vector<MeshPart> coarse{
        {makeBoxMesh(id + "Body", plan.body), {0, bodyY, 0}, plan.coat},
        {makeBoxMesh(id + "HeadBox", plan.head, {0, plan.head.y * 0.2f, plan.head.z * 0.5f}), neck,
         plan.headCoat}};
    for (const auto& l : legs) {
        engine::GameObject& g = part(w, l.name, model, l.hip);
        addMesh(g, legMesh, coat);
        near.push_back(*g.GetComponent<engine::MeshRenderer>());
        coarse.push_back({legMesh, l.hip, plan.coat});
    }

    // Far away: the same shapes in their standing pose as one mesh. It hangs from the model, so it still
    // falls with a death clip; only the legs' swing is not seen that far.
    engine::GameObject& far = part(w, "Far", model, {0, 0, 0});
    addMesh(far, makeMergedMesh(id + "Far", coarse), makeColorMaterial("AnimalFar", {1, 1, 1, 1}));
    auto& lod = model.AddComponent<engine::LodGroup>();
    lod.radius = std::max(plan.body.z, plan.body.y + plan.legLength);
    lod.levels = {{kNearDistance, std::move(near)}, {0.0f, {*far.GetComponent<engine::MeshRenderer>()}}};

    // On the animal, not the model, so it stays on the ground whatever the clips do.
    engine::GameObject& shadow = part(w, "Shadow", animal, {0, 0.04f, plan.head.z * 0.25f});
    shadow.transform().localScale = {plan.body.x * kShadowScale + plan.legWidth, 1.0f,
                                     (plan.body.z + plan.head.z) * kShadowScale * 0.7f};
    addMesh(shadow, makeBlobShadowMesh(), blobShadowMaterial());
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
