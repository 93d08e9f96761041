/*
 * Animates a ring of dots by setting their alpha each frame. Unscaled time adds up in elapsed,
 * Lead turns it into the index of the bright dot, and Paint fades the others by their distance
 * behind it.
 */
#include "game/menu/Spinner.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace hg::game {

void Spinner::OnEnable() {
    elapsed = 0.0f;
    Paint();
}

void Spinner::Update() {
    elapsed += engine::Time::unscaledDeltaTime();
    Paint();
}

int Spinner::Lead() const {
    if (dots.empty() || stepSeconds <= 0.0f) {
        return 0;
    }
    // With 5 dots and a step of 0.1, an elapsed 0.75 is 7 whole steps, and 7 % 5 makes dot 2 the
    // bright one.
    return static_cast<int>(std::floor(elapsed / stepSeconds)) % static_cast<int>(dots.size());
}

void Spinner::Paint() {
    const int n = static_cast<int>(dots.size());
    const int head = Lead();
    for (int i = 0; i < n; ++i) {
        engine::Image* dot = dots[static_cast<std::size_t>(i)].get();
        if (!dot) {
            continue;
        }
        // How many steps behind the bright dot this one is.
        const int behind = (head - i + n) % n;
        // One step behind gives 0.70, two 0.55, three 0.40, and from four on the alpha stays at
        // 0.25.
        dot->color.a = behind == 0 ? 1.0f : std::max(0.25f, 0.85f - 0.15f * static_cast<float>(behind));
    }
}

} // namespace hg::game
