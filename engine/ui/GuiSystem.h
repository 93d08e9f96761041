#pragma once

#include "engine/core/Service.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GuiDrawCommand.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace hg::engine {

class InputSystem;
class World;

// The immediate-mode GUI's state and the record of its pass. One pass runs per frame (World's OnGUI step)
// with that frame's pointer events. A click is a press and a release of the pointer both inside a button's
// rectangle (the press may lie frames back); the button drawn first in the pass that holds both takes it and
// returns true in that pass only. The GUI colours, enabled flag and skin are back to their defaults at the
// start of every pass.
class GuiSystem final : public Service {
public:
    explicit GuiSystem(World& world);

    glm::vec4 color{1.0f};
    glm::vec4 backgroundColor{1.0f};
    glm::vec4 contentColor{1.0f};
    bool enabled = true;
    GUISkinRef skin; // none: the default skin

    const GUISkin& ActiveSkin() const { return skin ? *skin : defaultSkin_; }
    const GUISkin& DefaultSkin() const { return defaultSkin_; }

    // What the last pass drew, in order.
    const std::vector<GuiDrawCommand>& Commands() const { return commands_; }
    // The pointer in GUI coordinates (top left, y down).
    glm::vec2 Pointer() const;
    static glm::vec2 ScreenToGui(glm::vec2 screen);
    static glm::vec2 GuiToScreen(glm::vec2 gui);

    bool button(const Rect& r, const std::string& text, const TextureRef& image, const GUIStyle& style);
    void label(const Rect& r, const std::string& text, const GUIStyle& style);
    void box(const Rect& r, const std::string& text, const GUIStyle& style);
    void drawTexture(const Rect& r, const TextureRef& texture, ScaleMode mode);

    void BeginGui() override;
    void EndGui() override;

private:
    // False (logged once) outside the GUI pass.
    bool InPass();
    void StartPass(bool resetState = true);
    GuiDrawCommand Styled(GuiDrawCommand::Kind kind, const Rect& r, const std::string& text,
                          const GUIStyle& style, GuiDrawCommand::State state) const;

    struct Click {
        glm::vec2 down;
        glm::vec2 up;
        bool taken = false;
    };

    World& world_;
    InputSystem& input_;
    GUISkin defaultSkin_;
    std::vector<GuiDrawCommand> commands_;
    std::vector<Click> clicks_;
    bool pressHeld_ = false;
    glm::vec2 pressAt_{0.0f};
    long passFrame_ = -1;
    bool inPass_ = false;
    bool everBegun_ = false;
    bool warnedOutside_ = false;
    bool warnedNullTexture_ = false;
};

} // namespace hg::engine
