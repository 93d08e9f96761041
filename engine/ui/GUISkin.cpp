/*
 * Finds a skin's styles by name and adds custom ones. GetStyle() builds on FindStyle() and always
 * returns a usable style, so drawing code needs no null check.
 */
#include "engine/ui/GUISkin.h"

#include "engine/core/World.h"

#include <fmt/format.h>

namespace hg::engine {

const GUIStyle& GUIStyle::None() {
    // Static, so the reference GetStyle() returns for a missing name outlives any skin.
    static const GUIStyle s{"none"};
    return s;
}

const GUIStyle* GUISkin::FindStyle(std::string_view styleName) const {
    // The built-in styles are searched first and win over a custom style of the same name.
    for (const GUIStyle* s : {&box, &button, &label}) {
        if (s->name == styleName) {
            return s;
        }
    }
    for (const auto& s : customStyles) {
        if (s.name == styleName) {
            return &s;
        }
    }
    return nullptr;
}

const GUIStyle& GUISkin::GetStyle(std::string_view styleName) const {
    if (const GUIStyle* s = FindStyle(styleName)) {
        return *s;
    }
    // insert() reports true only for a new name, which keeps a control drawn every frame from
    // flooding the log.
    if (warned_.insert(std::string(styleName)).second) {
        const std::string line = fmt::format("GUI: the skin '{}' has no style '{}'", name, styleName);
        if (auto* w = World::CurrentOrNull()) {
            w->log().Write(line);
        }
    }
    return GUIStyle::None();
}

GUIStyle& GUISkin::AddStyle(GUIStyle style) {
    for (auto& s : customStyles) {
        if (s.name == style.name) {
            s = std::move(style);
            return s;
        }
    }
    customStyles.push_back(std::move(style));
    // The reference lasts only until customStyles reallocates, so fill the style in before adding
    // another.
    return customStyles.back();
}

} // namespace hg::engine
