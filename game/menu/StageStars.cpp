/*
 * Colours the rating stars for the stage whose animal is active. It reads the stage and its saved
 * stars afresh each frame, so stepping through stages needs no call to it.
 */
#include "game/menu/StageStars.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/SavedKeys.h"

namespace hg::game {

int StageStars::StageShown() const {
    for (std::size_t i = 0; i < stageAnimals.size(); ++i) {
        if (const engine::GameObject* a = stageAnimals[i].get(); a && a->activeSelf()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void StageStars::LateUpdate() {
    const int stage = StageShown();
    const int earned = stage > 0 ? SavedKeys::StageStars.Get(stage, 0) : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (engine::Image* img = stars[i].get()) {
            // With 2 earned, stars 0 and 1 turn gold and star 2 stays faint.
            img->color = static_cast<int>(i) < earned ? glm::vec4{1.0f, 0.84f, 0.38f, 1.0f}
                                                      : glm::vec4{1.0f, 1.0f, 1.0f, 0.18f};
        }
    }
}

} // namespace hg::game
