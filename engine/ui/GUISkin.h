#pragma once

#include "engine/ui/GUIStyle.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// A set of named styles for the immediate-mode GUI: the three built-in ones ("box", "button", "label") and
// the game's custom styles, looked up by exact name.
class GUISkin {
public:
    std::string name;
    FontRef font;
    GUIStyle box{"box"};
    GUIStyle button{"button"};
    GUIStyle label{"label"};
    std::vector<GUIStyle> customStyles;

    // nullptr when the skin has no such style.
    const GUIStyle* FindStyle(std::string_view styleName) const;
    // A missing style is logged once per skin and name and reads as GUIStyle::none().
    const GUIStyle& GetStyle(std::string_view styleName) const;
    // Adds a custom style, or replaces the one of the same name; returns it for filling in.
    GUIStyle& AddStyle(GUIStyle style);

private:
    mutable std::set<std::string, std::less<>> warned_;
};

using GUISkinRef = std::shared_ptr<GUISkin>;

} // namespace hg::engine
