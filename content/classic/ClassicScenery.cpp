/*
 * Builds the 3D backdrop shared by the classic scenes and the animals and cameras placed in it.
 * Each landscape is laid out by buildLandform, and its named parts are moved under a separate root
 * and renamed before the next pass looks them up. The landform builds also overwrite the global
 * render settings, so the look of the first landscape is applied after the loop. The stage browser
 * and title menu build this scenery first, then add their animals and camera.
 */
#include "content/classic/ClassicScenery.h"

#include "content/assets/AnimalClips.h"
#include "content/assets/AnimalModels.h"
#include "content/levels/Landform.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelNames.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/GuiSystem.h"

#include <string>

namespace hg::content {

using engine::GameObject;

namespace {

// Indexed in step with landscapes(): a fourth landscape would need a name here and a slot in
// ClassicScenery::landscapes.
constexpr const char* kRootNames[] = {"GrassTerrain", "SnowTerrain", "DesertTerrian"};

engine::MaterialRef skyOf(const Sky& s, const char* name) {
    auto sky = engine::makeMaterial(name, s.top, "Skybox");
    sky->SetColor("topColor", s.top);
    sky->SetColor("horizonColor", s.horizon);
    sky->SetColor("bottomColor", s.bottom);
    return sky;
}

} // namespace

ClassicScenery buildClassicScenery(engine::World& w) {
    // The GUI made on the fly by the first control of a pass would drop the skin the menu set just before.
    w.service<engine::GuiSystem>();
    ClassicScenery out;
    const auto& lands = landscapes();
    for (std::size_t i = 0; i < lands.size(); ++i) {
        buildLandform(w, lands[i]);
        GameObject& root = w.CreateGameObject(kRootNames[i]);
        for (const char* part : {LevelNames::kTerrain, "Flora"}) {
            if (GameObject* g = w.Find(part)) {
                g->transform().SetParent(&root.transform(), true);
                // Renamed, so the next landscape's part is the one found by name.
                g->name = std::string(kRootNames[i]) + part;
            }
        }
        // One sun for all three: the landscapes' own would fight over the light.
        if (GameObject* sun = w.Find("Sun")) {
            w.Destroy(*sun);
            sun->SetActive(false);
        }
        if (i > 0) {
            root.SetActive(false);
        }
        out.landscapes[i] = &root;
    }
    // The last buildLandform left its own landscape's sky, fog, ambient light and sun in force, so
    // these are set again from the first. The fog mode is not, and stays at buildSky's
    // ExponentialSquared.
    const Sky& green = lands[0].sky;
    out.greenSky = skyOf(green, "ClassicSky1");
    out.desertSky = skyOf(lands[2].sky, "ClassicSky2");
    engine::RenderSettings::SetSkybox(out.greenSky);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(green.fog);
    // With squared exponential fog, half the density puts the same haze twice as far off: what
    // would show at 100 units shows at 200.
    engine::RenderSettings::SetFogDensity(green.fogDensity * 0.5f);
    engine::RenderSettings::SetAmbientLight(green.ambient);
    GameObject& sun = w.CreateGameObject("MenuSun");
    sun.transform().SetEulerAngles(green.sunAngles);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = green.sun;
    light.shadows = true;
    // Replaces the pointer buildSky set to the light of a sun destroyed in the loop.
    engine::RenderSettings::SetSun(&light);
    return out;
}

// The position is set in world space after parenting, so `at` holds even under a raised parent
// such as a title menu stop. The scale is local and multiplies with the parent's. The tag picks
// the body plan and names the object; g.tag is left unset.
GameObject& displayAnimal(engine::World& w, const char* tag, GameObject* parent, const glm::vec3& at,
                          float heading, float scale) {
    GameObject& g = w.CreateGameObject(tag, parent ? &parent->transform() : nullptr);
    g.transform().SetPosition(at);
    g.transform().SetEulerAngles({0, heading, 0});
    g.transform().localScale = glm::vec3(scale);
    makeAnimalModel(w, g, bodyPlan(tag));
    auto& anim = g.AddComponent<engine::Animation>();
    anim.clip = makeIdleClip(tag);
    anim.AddClip(anim.clip);
    anim.wrapMode = engine::WrapMode::Loop;
    return g;
}

engine::Camera& menuCamera(engine::World& w, const char* name, GameObject* parent, const glm::vec3& at,
                           const glm::vec3& lookAt) {
    GameObject& g = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.tag = "MainCamera";
    g.transform().SetPosition(at);
    // Turned only once it is in place, since the direction is taken from where the camera stands.
    g.transform().LookAt(lookAt);
    auto& cam = g.AddComponent<engine::Camera>();
    cam.fieldOfView = 45.0f;
    return cam;
}

} // namespace hg::content
