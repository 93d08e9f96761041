#include "content/assets/AnimalModels.h"

#include "content/assets/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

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

// What sets a species apart at a distance: boxes added to its body or its head, in that part's space (the
// body's centre; the head's neck, the head box reaching forward along +Z from it), turned by `tilt`
// (degrees) about their own centre. A tail points back (-Z); tilting it by a negative angle about X drops
// its far end, a positive one raises it.
enum class On { Body, Head };
struct Feature {
    On on;
    glm::vec3 size;
    glm::vec3 at;
    glm::vec3 tilt;
    glm::vec4 colour;
};

constexpr glm::vec4 kWolfGrey{0.45f, 0.45f, 0.48f, 1};
constexpr glm::vec4 kWolfDark{0.3f, 0.3f, 0.33f, 1};
constexpr glm::vec4 kBearBrown{0.32f, 0.2f, 0.1f, 1};
constexpr glm::vec4 kBearMuzzle{0.55f, 0.42f, 0.28f, 1};
constexpr glm::vec4 kLionTan{0.8f, 0.62f, 0.3f, 1};
constexpr glm::vec4 kMane{0.42f, 0.22f, 0.08f, 1};
constexpr glm::vec4 kHorn{0.35f, 0.3f, 0.25f, 1};
constexpr glm::vec4 kPaleHorn{0.85f, 0.8f, 0.65f, 1};
constexpr glm::vec4 kAntler{0.75f, 0.68f, 0.55f, 1};
constexpr glm::vec4 kRump{0.95f, 0.92f, 0.85f, 1};
constexpr glm::vec4 kBlack{0.1f, 0.1f, 0.1f, 1};
constexpr glm::vec4 kPink{0.9f, 0.6f, 0.6f, 1};
constexpr glm::vec4 kWool{0.98f, 0.98f, 0.95f, 1};

constexpr Feature kWolfFeatures[] = {
    // The long snout and the pointed ears.
    {On::Head, {0.16f, 0.14f, 0.3f}, {0, 0.0f, 0.55f}, {}, kWolfDark},
    {On::Head, {0.07f, 0.16f, 0.06f}, {-0.09f, 0.27f, 0.12f}, {}, kWolfDark},
    {On::Head, {0.07f, 0.16f, 0.06f}, {0.09f, 0.27f, 0.12f}, {}, kWolfDark},
    // The long tail, hanging back and down.
    {On::Body, {0.12f, 0.12f, 0.6f}, {0, 0.0f, -0.78f}, {-30, 0, 0}, kWolfGrey},
};
constexpr Feature kBearFeatures[] = {
    // The shoulder hump, the short pale muzzle and the round ears.
    {On::Body, {0.75f, 0.3f, 0.6f}, {0, 0.5f, 0.35f}, {}, kBearBrown},
    {On::Head, {0.26f, 0.2f, 0.18f}, {0, 0.02f, 0.56f}, {}, kBearMuzzle},
    {On::Head, {0.13f, 0.13f, 0.08f}, {-0.19f, 0.34f, 0.15f}, {}, kBearBrown},
    {On::Head, {0.13f, 0.13f, 0.08f}, {0.19f, 0.34f, 0.15f}, {}, kBearBrown},
};
constexpr Feature kLionFeatures[] = {
    // The mane round the face and down the chest, the tail with its dark tuft.
    {On::Head, {0.8f, 0.8f, 0.36f}, {0, 0.1f, 0.14f}, {}, kMane},
    {On::Body, {0.64f, 0.55f, 0.4f}, {0, 0.05f, 0.58f}, {}, kMane},
    {On::Body, {0.07f, 0.07f, 0.75f}, {0, 0.0f, -1.0f}, {-35, 0, 0}, kLionTan},
    {On::Body, {0.15f, 0.15f, 0.16f}, {0, -0.22f, -1.32f}, {}, kMane},
};
constexpr Feature kGoatFeatures[] = {
    // Horns swept back over the neck, the beard and the short raised tail.
    {On::Head, {0.05f, 0.05f, 0.3f}, {-0.06f, 0.27f, -0.02f}, {40, 0, 0}, kHorn},
    {On::Head, {0.05f, 0.05f, 0.3f}, {0.06f, 0.27f, -0.02f}, {40, 0, 0}, kHorn},
    {On::Head, {0.06f, 0.14f, 0.06f}, {0, -0.12f, 0.28f}, {}, {0.7f, 0.68f, 0.62f, 1}},
    {On::Body, {0.07f, 0.16f, 0.06f}, {0, 0.22f, -0.42f}, {30, 0, 0}, {0.92f, 0.9f, 0.85f, 1}},
};
constexpr Feature kStagFeatures[] = {
    // Antlers: each a beam leaning out with two tines forward; the white rump.
    {On::Head, {0.04f, 0.5f, 0.04f}, {-0.13f, 0.43f, 0.08f}, {0, 0, 22}, kAntler},
    {On::Head, {0.04f, 0.5f, 0.04f}, {0.13f, 0.43f, 0.08f}, {0, 0, -22}, kAntler},
    {On::Head, {0.03f, 0.03f, 0.22f}, {-0.18f, 0.45f, 0.17f}, {-40, 0, 0}, kAntler},
    {On::Head, {0.03f, 0.03f, 0.22f}, {0.18f, 0.45f, 0.17f}, {-40, 0, 0}, kAntler},
    {On::Head, {0.03f, 0.03f, 0.2f}, {-0.23f, 0.62f, 0.1f}, {-50, 0, 0}, kAntler},
    {On::Head, {0.03f, 0.03f, 0.2f}, {0.23f, 0.62f, 0.1f}, {-50, 0, 0}, kAntler},
    {On::Body, {0.4f, 0.32f, 0.04f}, {0, 0.06f, -0.61f}, {}, kRump},
};
constexpr Feature kSheepFeatures[] = {
    // The woolly cap and the dark ears out to the sides.
    {On::Head, {0.28f, 0.1f, 0.2f}, {0, 0.2f, 0.1f}, {}, kWool},
    {On::Head, {0.14f, 0.05f, 0.07f}, {-0.18f, 0.12f, 0.1f}, {}, {0.2f, 0.2f, 0.2f, 1}},
    {On::Head, {0.14f, 0.05f, 0.07f}, {0.18f, 0.12f, 0.1f}, {}, {0.2f, 0.2f, 0.2f, 1}},
};
constexpr Feature kCowFeatures[] = {
    // Black patches over the white coat (a little proud of it, so they show on both flanks and the back),
    // the pink udder and the pale horns.
    {On::Body, {0.72f, 0.45f, 0.5f}, {0, 0.15f, 0.35f}, {}, kBlack},
    {On::Body, {0.72f, 0.4f, 0.45f}, {0, -0.05f, -0.45f}, {}, kBlack},
    {On::Body, {0.45f, 0.82f, 0.3f}, {0.1f, 0.0f, -0.02f}, {}, kBlack},
    {On::Body, {0.28f, 0.16f, 0.28f}, {0, -0.45f, -0.45f}, {}, kPink},
    {On::Head, {0.56f, 0.07f, 0.07f}, {0, 0.3f, 0.12f}, {}, kPaleHorn},
};
constexpr Feature kZebraFeatures[] = {
    // Bands round the body, a stiff dark mane along the neck.
    {On::Body, {0.52f, 0.62f, 0.09f}, {0, 0, 0.5f}, {0, 0, 0}, kBlack},
    {On::Body, {0.52f, 0.62f, 0.09f}, {0, 0, 0.25f}, {-8, 0, 0}, kBlack},
    {On::Body, {0.52f, 0.62f, 0.09f}, {0, 0, 0.0f}, {8, 0, 0}, kBlack},
    {On::Body, {0.52f, 0.62f, 0.09f}, {0, 0, -0.25f}, {-8, 0, 0}, kBlack},
    {On::Body, {0.52f, 0.62f, 0.09f}, {0, 0, -0.5f}, {8, 0, 0}, kBlack},
    {On::Head, {0.06f, 0.14f, 0.42f}, {0, 0.24f, 0.12f}, {}, kBlack},
};

struct SpeciesFeatures {
    std::string_view name;
    std::span<const Feature> features;
};
constexpr SpeciesFeatures kFeatures[] = {
    {"Wolf", kWolfFeatures}, {"Bear", kBearFeatures},   {"Lion", kLionFeatures}, {"Goat", kGoatFeatures},
    {"Stag", kStagFeatures}, {"Sheep", kSheepFeatures}, {"cow", kCowFeatures},   {"zebra", kZebraFeatures},
};

std::span<const Feature> featuresOf(std::string_view name) {
    for (const SpeciesFeatures& f : kFeatures) {
        if (f.name == name) {
            return f.features;
        }
    }
    return {};
}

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
    // Body and head carry their features in the same mesh, coloured per vertex: one draw each, as before.
    const auto painted = makeColorMaterial("AnimalFar", {1, 1, 1, 1});
    engine::GameObject& model = part(w, "Model", animal, {0, 0, 0});

    const float bodyY = plan.legLength + plan.body.y * 0.5f;
    // The head's pivot is the neck, so raising it for a roar turns it about the neck.
    const glm::vec3 neck{0, bodyY + plan.body.y * 0.3f, plan.body.z * 0.5f};
    std::vector<MeshPart> bodyParts{{makeBoxMesh(id + "Body", plan.body), {}, plan.coat}};
    std::vector<MeshPart> headParts{
        {makeBoxMesh(id + "HeadBox", plan.head, {0, plan.head.y * 0.2f, plan.head.z * 0.5f}),
         {},
         plan.headCoat}};
    int n = 0;
    for (const Feature& f : featuresOf(plan.name)) {
        const MeshPart p{makeBoxMesh(fmt::format("{}Feature{}", id, n++), f.size), f.at, f.colour,
                         glm::quat(glm::radians(f.tilt))};
        (f.on == On::Body ? bodyParts : headParts).push_back(p);
    }
    const auto bodyMesh = makeMergedMesh(id + "BodyShape", bodyParts);
    const auto headMesh = makeMergedMesh(id + "HeadShape", headParts);

    engine::GameObject& body = part(w, "Body", model, {0, bodyY, 0});
    addMesh(body, bodyMesh, painted);
    engine::GameObject& head = part(w, "Head", model, neck);
    addMesh(head, headMesh, painted);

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
    std::vector<MeshPart> coarse{{bodyMesh, {0, bodyY, 0}}, {headMesh, neck}};
    for (const auto& l : legs) {
        engine::GameObject& g = part(w, l.name, model, l.hip);
        addMesh(g, legMesh, coat);
        near.push_back(*g.GetComponent<engine::MeshRenderer>());
        coarse.push_back({legMesh, l.hip, plan.coat});
    }

    // Far away: the same shapes in their standing pose as one mesh. It hangs from the model, so it still
    // falls with a death clip; only the legs' swing is not seen that far.
    engine::GameObject& far = part(w, "Far", model, {0, 0, 0});
    addMesh(far, makeMergedMesh(id + "Far", coarse), painted);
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
