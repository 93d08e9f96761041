/*
 * Builds a gallows with a cage swinging from it and shuts a prey animal inside. The gallows and
 * the swinging rig are separate children of the wave, so the tween moves the chain and cage but
 * not the frame. ItemBroken on the chain is given the rig and the cage, and its chainFall event
 * sends the animal's waypoints out to the free loop. The animal must already have its waypoints,
 * as makePrey gives them, because they are moved here and not created.
 */
#include "content/levels/CageRig.h"

#include "content/assets/Meshes.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelTuning.h"
#include "engine/animation/BlendShapes.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/ItemBroken.h"
#include "game/animals/PreyAnimal.h"
#include "game/shooting/Hit_Body.h"

#include <cmath>
#include <numbers>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

constexpr float kBeamHeight = 4.6f;
constexpr float kCageSize = 2.4f;
// The cage floor hangs this far above the ground.
constexpr float kCageClearance = 0.3f;
// What is left between beam and cage roof: 4.6 - 2.4 - 0.3 = 1.9. It must stay positive if the
// beam is lowered or the cage enlarged.
constexpr float kChainLength = kBeamHeight - kCageSize - kCageClearance;

GameObject& piece(World& w, const char* name, GameObject& parent, const glm::vec3& at) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.transform().localPosition = at;
    return g;
}

// Kinematic and without gravity, so the body hangs where the rig's swing carries it instead of
// falling at once.
engine::Rigidbody& heldBody(GameObject& g, float mass) {
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.mass = mass;
    body.isKinematic = true;
    body.useGravity = false;
    return body;
}

} // namespace

void buildCageRig(World& w, GameObject& wave, game::PreyAnimal& caged, const glm::vec3& at,
                  const glm::vec3& freeLoop) {
    const auto wood = makeColorMaterial("GallowsWood", {0.35f, 0.24f, 0.12f, 1});
    const auto iron = makeColorMaterial("Iron", {0.3f, 0.3f, 0.32f, 1});

    GameObject& gallows = piece(w, "Gallows", wave, {});
    gallows.transform().SetPosition(at);
    addMesh(
        piece(w, "Post", gallows, {-1.8f, 0, 0}),
        makeBoxMesh("GallowsPost", {0.25f, kBeamHeight + 0.3f, 0.25f}, {0, (kBeamHeight + 0.3f) * 0.5f, 0}),
        wood);
    // The beam runs from x = -2.0 to 0.4, which takes in the post at -1.8 and the rig's pivot at
    // 0.
    addMesh(piece(w, "Beam", gallows, {-0.8f, kBeamHeight + 0.15f, 0}),
            makeBoxMesh("GallowsBeam", {2.4f, 0.25f, 0.25f}), wood);

    // The swinging part: pivots at the beam, carries the chain and the cage.
    GameObject& rig = piece(w, LevelNames::kCageRig, wave, {});
    rig.transform().SetPosition(at + glm::vec3(0, kBeamHeight, 0));
    // Leans 4 degrees to one side and back, 1.6 seconds each way. At the cage's centre, 3.1 below
    // the pivot, that is a sway of about 0.22.
    auto& swing = rig.AddComponent<engine::TweenAnimation>();
    swing.kind = engine::TweenAnimation::Kind::LocalRotate;
    swing.endValue = {0, 0, 4.0f};
    swing.duration = 1.6f;
    swing.loops = -1;
    swing.loopType = engine::Tween::LoopType::Yoyo;

    GameObject& chain = piece(w, LevelNames::kChain, rig, {0, -kChainLength * 0.5f, 0});
    chain.tag = LevelNames::kChainTag;
    addMesh(chain, makeBoxMesh("ChainLinks", {0.08f, kChainLength, 0.08f}), iron);
    chain.AddComponent<engine::BlendShapes>().AddBlendShape("Snapped");
    // Wider than the drawn links (0.3 against 0.08), so a shot that just misses the thin chain
    // still lands on it.
    chain.AddComponent<engine::BoxCollider>().size = {0.3f, kChainLength, 0.3f};
    heldBody(chain, 2.0f);
    auto& hinge = chain.AddComponent<engine::HingeJoint>();
    // The chain's origin is its middle, so half its length up is the top end, right at the rig's
    // pivot.
    hinge.anchor = {0, kChainLength * 0.5f, 0};
    hinge.axis = {0, 0, 1};
    auto& zone = chain.AddComponent<game::Hit_Body>();
    zone.CustomTag = LevelNames::kChainTag;

    // The centre lies 1.9 + 1.2 = 3.1 below the beam, 1.5 above the ground, which leaves the floor
    // at the 0.3 clearance.
    GameObject& cage = piece(w, LevelNames::kCage, rig, {0, -kChainLength - kCageSize * 0.5f, 0});
    cage.AddComponent<engine::BoxCollider>().size = glm::vec3(kCageSize);
    heldBody(cage, 40.0f);
    // The second child is the door: the release opens it.
    addMesh(piece(w, "Bars", cage, {}), makeBoxMesh("CageBars", glm::vec3(kCageSize)), iron);
    // The origin sits on the cage's front edge and the mesh is shifted half a width from it, so
    // the door turns about its side and not its middle.
    GameObject& door = piece(w, "Door", cage, {-kCageSize * 0.5f, 0, kCageSize * 0.5f});
    addMesh(door, makeBoxMesh("CageDoor", {kCageSize, kCageSize, 0.06f}, {kCageSize * 0.5f, 0, 0}), iron);
    auto& opening = door.AddComponent<engine::TweenAnimation>();
    opening.kind = engine::TweenAnimation::Kind::LocalRotate;
    opening.endValue = {0, -110.0f, 0};
    opening.duration = 0.8f;
    opening.autoPlay = false;

    auto& release = chain.AddComponent<game::ItemBroken>();
    release.chainParent = rig;
    release.cage = cage;

    // Inside, the animal stands on the cage floor; once the cage is down it walks out to graze.
    caged.transform().SetPosition(at + glm::vec3(0, kCageClearance, 0));
    // With every waypoint on the one spot, the animal's route leads nowhere until the release.
    for (auto& point : caged.targets) {
        point->transform().SetPosition(at + glm::vec3(0, kCageClearance, 0));
    }
    release.chainFall.AddListener([animal = engine::Ref<game::PreyAnimal>(caged), freeLoop] {
        const auto n = animal->targets.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Spreads the points evenly round the loop: of four, the first goes to +z, then +x, -z
            // and -x. With no waypoints the loop body never runs, so nothing is divided by zero.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
            if (engine::GameObject* point = animal->targets[i].get()) {
                point->transform().SetPosition(freeLoop + LevelTuning::kPreyLoopRadius *
                                                              glm::vec3(std::sin(a), 0.0f, std::cos(a)));
            }
        }
    });
}

} // namespace hg::content
