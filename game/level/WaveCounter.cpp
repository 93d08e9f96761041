/*
 * Turns the level flow's wave and kill counts into one line of text each frame, and shows or hides
 * the label to match. An empty line is the signal to hide, so LineFor decides both the wording and
 * the visibility.
 */
#include "game/level/WaveCounter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelManager2.h"
#include "game/level/StageContent.h"

#include <fmt/format.h>

#include <algorithm>

namespace hg::game {

std::string WaveCounter::LineFor(LevelManager2& flow) {
    const int stage = flow.StageNumber();
    const int wave = flow.currWave;
    if (stage < 1 || stage > kStageCount || wave < 1 || wave > kWavesPerStage) {
        return {};
    }
    // Between a cleared wave and the next one's start currWave already names the next wave; it counts once
    // its animals are out.
    engine::GameObject* waveObject = flow.WaveObject(stage, wave).get();
    if (!waveObject || !waveObject->activeInHierarchy()) {
        return {};
    }
    // Kills past the target show as 0, not as a negative number: maxkills 2 and kills 3 give -1,
    // raised to 0.
    const int left = std::max(0, flow.maxkills - flow.kills);
    return fmt::format("Wave {}/{}   Predators left: {}", wave, kWavesPerStage, left);
}

void WaveCounter::LateUpdate() {
    engine::Text* text = label.get();
    if (!text) {
        return;
    }
    LevelManager2* flow = hub().ref_LevelManager2.get();
    std::string line = flow ? LineFor(*flow) : std::string();
    const bool show = !line.empty();
    if (text->gameObject().activeSelf() != show) {
        text->gameObject().SetActive(show);
    }
    // While hidden, the label keeps its old text; it is rewritten here once there is a line again.
    if (show && text->text != line) {
        text->text = std::move(line);
    }
}

} // namespace hg::game
