#pragma once

#include <string>
#include <utility>

namespace hg::game {

// A heading that a field of a component carries for the people who lay out scenes: a line with a title
// above the field. Nothing reads it while the game runs.
class SeparatorAttribute {
public:
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }

private:
    std::string title_;
};

} // namespace hg::game
