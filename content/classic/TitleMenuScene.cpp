#include "content/classic/TitleMenuScene.h"

#include "content/classic/ClassicArt.h"
#include "content/classic/ClassicScenery.h"
#include "content/classic/ClassicScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/menu/immediate/MainMenuScript2.h"

#include <string>
#include <string_view>

namespace hg::content {

namespace {

// The tour's stops, in visiting order, round the middle of the green hills.
struct Stop {
    const char* tag;
    glm::vec3 at;
    float heading;
};
constexpr Stop kTour[] = {
    {"Stag", {0, 0, 40}, 200},   {"Wolf", {35, 0, 20}, 250}, {"zebra", {38, 0, -18}, 300},
    {"Bear", {5, 0, -40}, 20},   {"cow", {-30, 0, -25}, 80}, {"Lion", {-40, 0, 10}, 120},
    {"Goat", {-15, 0, 35}, 160},
};

constexpr float kScale = 1.6f;
constexpr float kShoulder = 1.3f;
constexpr float kEyeHeight = 3.2f;

} // namespace

void buildTitleMenu(engine::World& w) {
    buildClassicScenery(w);
    const ClassicArt& art = classicArt();

    engine::Camera& cam = menuCamera(w, "TitleCamera", nullptr, {0, kEyeHeight, 0}, kTour[0].at);
    auto& menu = w.CreateGameObject(ClassicScenes::kTitleObject).AddComponent<game::MainMenuScript2>();
    menu.mainCamera = cam.gameObject();
    for (const Stop& s : kTour) {
        // The camera looks at the stop: it stands at the animal's shoulder, the animal on the ground below.
        engine::GameObject& stop = w.CreateGameObject(std::string(s.tag) + "Stop");
        stop.transform().SetPosition(s.at + glm::vec3(0, kShoulder, 0));
        displayAnimal(w, s.tag, &stop, s.at, s.heading, kScale);
        menu.animals.emplace_back(stop);
        // A companion beside each tame stop, so the view is never of one animal alone.
        const std::string_view tag = s.tag;
        if (tag != "Bear" && tag != "Lion" && tag != "Wolf") {
            displayAnimal(w, s.tag, nullptr, s.at + glm::vec3(3.5f, 0, 2.5f), s.heading + 40, kScale * 0.8f);
        }
    }
    menu.camduration = 6.0f;
    menu.camSpeed = 14.0f;
    menu.guiSkin = art.skin;
    menu.texTitle = art.title;
    menu.texLevelsBox = art.levelsBox;
    menu.texHelp = art.help;
}

} // namespace hg::content
