#pragma once

#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/shooting/EnemyAdvanced.h"
#include "kit/AnimatedGun.h"
#include "kit/GunHandler.h"
#include "kit/TargetRegistry.h"

#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hg::test {

// A flat 60 x 60 m floor (top at y = 0) with a navigation mesh, the target registry, the player (tagged
// "Player", its root 1 m up in a 2 m body) and one soldier (a 2.4 m controller, so that its own shots start
// inside it). Projectiles are counted and kept as they are spawned.
struct SoldierScene {
    TestWorld world;
    engine::GameObject* player = nullptr;
    engine::GameObject* soldierObject = nullptr;
    game::EnemyAdvanced* soldier = nullptr;
    engine::Animator* animator = nullptr;
    std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>> shots =
        std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();

    struct Options {
        glm::vec3 soldierAt{0.0f, 1.2f, 0.0f};
        glm::vec3 playerAt{0.0f, 1.0f, 5.0f};
        bool playerBody = true; // without it no shot has a line to the player
        bool agent = false;
        bool navMesh = true;
    };

    SoldierScene() : SoldierScene(Options{}) {}
    explicit SoldierScene(const Options& o) {
        engine::World::BuildScope scope(world);
        auto& floor = world.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {60, 1, 60};
        if (o.navMesh) {
            auto& surface = floor.AddComponent<engine::NavMeshSurface>();
            surface.settings.cellSize = 0.5f;
        }
        world.CreateGameObject("Registry").AddComponent<kit::TargetRegistry>();

        player = &world.CreateGameObject("Player");
        player->tag = "Player";
        player->transform().SetPosition(o.playerAt);
        if (o.playerBody) {
            player->AddComponent<engine::CapsuleCollider>();
        }

        soldierObject = &world.CreateGameObject("Soldier");
        soldierObject->transform().SetPosition(o.soldierAt);
        auto& cc = soldierObject->AddComponent<engine::CharacterController>();
        cc.height = 2.4f;
        animator = &soldierObject->AddComponent<engine::Animator>();
        animator->controller = Controller();
        if (o.agent) {
            auto& agent = soldierObject->AddComponent<engine::NavMeshAgent>();
            agent.baseOffset = 1.2f;
        }
        soldier = &soldierObject->AddComponent<game::EnemyAdvanced>();
        soldier->Projectile =
            engine::Prefab{"Shot", [shots = shots](engine::World& w) -> engine::GameObject& {
                               auto& g = w.CreateGameObject("Shot");
                               shots->emplace_back(g);
                               return g;
                           }};
    }

    static std::shared_ptr<engine::AnimatorController> Controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddInt("State").AddFloat("MoveVelocity").AddTrigger("Shoot").AddTrigger("Hit");
        c->AddLayer("Base").AddState("Idle");
        c->AddLayer("Aim", 1.0f).AddState("Hold");
        return c;
    }

    // A rifle in a gun handler of the scene: the soldiers listen to it when there is no level manager.
    kit::AnimatedGun& rifle() {
        engine::World::BuildScope scope(world);
        auto& holder = world.CreateGameObject("Rifles");
        auto& gun = world.CreateGameObject("Rifle", &holder.transform()).AddComponent<kit::AnimatedGun>();
        holder.AddComponent<kit::GunHandler>().currentGun = gun;
        return gun;
    }
    float DistanceToPlayer() const {
        return glm::distance(soldierObject->transform().position(), player->transform().position());
    }
    void seconds(float s) { world.RunFor(s); }
};

} // namespace hg::test
