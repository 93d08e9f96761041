/*
 * Builds a soldier out of coloured boxes on a tree of joints: the hips carry the torso and legs,
 * and the torso carries the head, arms and rifle. Each joint's origin is its pivot, with the
 * meshes on child objects, so turning a joint swings all that hangs from it. The joint names are
 * shared with the clips, the hit zones and the ragdoll, which look parts up by them. The hit zones
 * and the muzzle position come from the same measurements and must follow any change to the model.
 */
#include "content/outpost/SoldierModel.h"

#include "content/assets/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>

namespace hg::content {

namespace {

// Heights from the soles up.
constexpr float kHipY = 0.92f;
constexpr float kWaist = 0.05f;   // above the hips
constexpr float kNeck = 0.58f;    // above the waist
constexpr float kShoulder = 0.5f; // above the waist
constexpr float kShoulderX = 0.28f;
constexpr float kLegLength = 0.86f;
constexpr float kArmLength = 0.56f;
// The rifle's grip, in the torso's space; the barrel runs forward along +Z from it.
constexpr glm::vec3 kGrip{0.16f, 0.36f, 0.2f};
// Used by both the barrel mesh and rifleMuzzle, which keeps shots starting at the barrel's tip.
constexpr float kMuzzleAhead = 0.6f;

const glm::vec4 kSkin{0.8f, 0.64f, 0.5f, 1};
const glm::vec4 kGunMetal{0.12f, 0.12f, 0.13f, 1};
const glm::vec4 kStock{0.3f, 0.22f, 0.14f, 1};

// Boxes in each part's own space, a little larger than the torso and leg meshes they cover. The
// multiplier scales a bullet's damage: double for the head, 0.6 for a leg. The arms have no zone.
constexpr SoldierZone kZones[] = {
    {"Body", {0, 0.3f, 0}, {0.46f, 0.58f, 0.28f}, 1.0f, false},
    {"Head", {0, 0.16f, 0}, {0.27f, 0.34f, 0.29f}, 2.0f, true},
    {"LegL", {0, -kLegLength * 0.5f, 0}, {0.18f, 0.9f, 0.22f}, 0.6f, false},
    {"LegR", {0, -kLegLength * 0.5f, 0}, {0.18f, 0.9f, 0.22f}, 0.6f, false},
};

engine::GameObject& part(engine::World& w, const std::string& name, engine::GameObject& parent,
                         const glm::vec3& at) {
    engine::GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.transform().localPosition = at;
    return g;
}

// A box mesh on a part of its own, so that the clips never meet it by name.
void box(engine::World& w, engine::GameObject& parent, const std::string& id, const glm::vec3& size,
         const glm::vec3& centre, const engine::MaterialRef& material) {
    // The object stays at the joint's origin; the offset is built into the mesh through its
    // centre.
    engine::GameObject& g = part(w, id, parent, {0, 0, 0});
    addMesh(g, makeBoxMesh("Soldier" + id, size, centre), material);
}

} // namespace

std::span<const SoldierZone> soldierZones() {
    // The span views a constant array that lasts as long as the program, so callers may keep it.
    return kZones;
}

// Adds up the offsets from the root to the barrel's tip, so it repeats the nesting in
// makeSoldierModel and holds for the unposed model only. With footY at -0.95 the result is (0.16,
// 0.40, 0.80).
glm::vec3 rifleMuzzle(float footY) {
    return glm::vec3(0, footY + kHipY + kWaist, 0) + kGrip + glm::vec3(0, 0.02f, kMuzzleAhead);
}

SoldierParts makeSoldierModel(engine::World& w, engine::GameObject& root, float footY,
                              const SoldierLook& look) {
    const std::string id(look.name);
    // Uniform and gear names include the look's name, as in "SoldierUniform" and "PatrolUniform",
    // because their colours differ by look. The skin has one name for all looks, since its colour
    // is fixed.
    const auto uniform = makeColorMaterial(id + "Uniform", look.uniform);
    const auto gear = makeColorMaterial(id + "Gear", look.gear);
    const auto skin = makeColorMaterial("SoldierSkin", kSkin);

    SoldierParts p;
    // Everything below is measured from the soles; this one offset moves the model down to where
    // the feet belong in the root's space.
    p.model = &part(w, "Model", root, {0, footY, 0});
    engine::GameObject& hips = part(w, "Hips", *p.model, {0, kHipY, 0});
    box(w, hips, "Pelvis", {0.38f, 0.18f, 0.23f}, {0, 0, 0}, uniform);

    p.body = &part(w, "Body", hips, {0, kWaist, 0});
    box(w, *p.body, "Torso", {0.44f, 0.56f, 0.24f}, {0, 0.3f, 0}, uniform);
    box(w, *p.body, "Vest", {0.47f, 0.3f, 0.28f}, {0, 0.3f, 0.005f}, gear);
    box(w, *p.body, "Belt", {0.46f, 0.07f, 0.27f}, {0, 0.03f, 0}, gear);

    p.head = &part(w, "Head", *p.body, {0, kNeck, 0});
    box(w, *p.head, "Face", {0.21f, 0.24f, 0.23f}, {0, 0.13f, 0.01f}, skin);
    box(w, *p.head, "Helmet", {0.28f, 0.13f, 0.3f}, {0, 0.27f, 0}, gear);
    box(w, *p.head, "Brim", {0.3f, 0.03f, 0.34f}, {0, 0.21f, 0.01f}, gear);

    const struct {
        const char* name;
        float x;
    } arms[] = {{"ArmL", -kShoulderX}, {"ArmR", kShoulderX}};
    for (const auto& a : arms) {
        engine::GameObject& arm = part(w, a.name, *p.body, {a.x, kShoulder, 0});
        // Centred half a length below the joint, so the sleeve hangs from the shoulder and turns
        // about its top end.
        box(w, arm, std::string(a.name) + "Sleeve", {0.12f, kArmLength, 0.13f}, {0, -kArmLength * 0.5f, 0},
            uniform);
        box(w, arm, std::string(a.name) + "Hand", {0.1f, 0.1f, 0.11f}, {0, -kArmLength - 0.04f, 0}, skin);
    }

    const struct {
        const char* name;
        float x;
        // Where to store the finished leg, so that one loop can fill both fields of the result.
        engine::GameObject** out;
    } legs[] = {{"LegL", -0.11f, &p.legL}, {"LegR", 0.11f, &p.legR}};
    for (const auto& l : legs) {
        engine::GameObject& leg = part(w, l.name, hips, {l.x, -0.02f, 0});
        box(w, leg, std::string(l.name) + "Trouser", {0.16f, kLegLength, 0.19f}, {0, -kLegLength * 0.5f, 0},
            uniform);
        // The boot's underside lands on the ground: 0.92 - 0.02 - 0.86 + 0.03 - 0.07 = 0 above the
        // soles' level.
        box(w, leg, std::string(l.name) + "Boot", {0.17f, 0.14f, 0.29f}, {0, -kLegLength + 0.03f, 0.04f},
            gear);
        *l.out = &leg;
    }

    if (look.rifle) {
        const auto metal = makeColorMaterial("SoldierGunMetal", kGunMetal);
        const auto stock = makeColorMaterial("SoldierStock", kStock);
        // The rifle hangs from the torso, not from a hand, so a clip that moves the arms has to
        // move the rifle to match.
        p.rifle = &part(w, "Rifle", *p.body, kGrip);
        box(w, *p.rifle, "Receiver", {0.07f, 0.12f, 0.34f}, {0, 0, 0.08f}, metal);
        box(w, *p.rifle, "Butt", {0.06f, 0.13f, 0.24f}, {0, -0.02f, -0.2f}, stock);
        box(w, *p.rifle, "Magazine", {0.05f, 0.16f, 0.07f}, {0, -0.12f, 0.12f}, metal);
        // Half the barrel's 0.36 length is taken off, so its front end lies exactly kMuzzleAhead
        // from the grip.
        box(w, *p.rifle, "Barrel", {0.035f, 0.035f, 0.36f}, {0, 0.02f, kMuzzleAhead - 0.18f}, metal);
    }
    return p;
}

} // namespace hg::content
