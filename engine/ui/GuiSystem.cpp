/*
 * Runs the immediate-mode GUI's pass: StartPass() clears the last record and turns the frame's
 * pointer events into clicks, then each control checks InPass(), appends its draw commands and,
 * for buttons, claims a click. A press is remembered across frames, while clicks last for one
 * pass. The commands stay readable after EndGui(), until the next pass starts. Colours, enabled
 * flag and skin are copied into each command as it is made, so changing them later leaves earlier
 * controls as they were.
 */
#include "engine/ui/GuiSystem.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

namespace hg::engine {

GuiSystem::GuiSystem(World& world) : world_(world), input_(world.service<InputSystem>()) {
    // The default skin has no font and no backgrounds, so commands styled from it carry no font
    // and a size of 0.
    defaultSkin_.name = "default";
    defaultSkin_.label.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
    defaultSkin_.button.normal.textColor = {0.9f, 0.9f, 0.9f, 1.0f};
    defaultSkin_.button.alignment = TextAnchor::MiddleCenter;
    defaultSkin_.box.alignment = TextAnchor::UpperCenter;
}

glm::vec2 GuiSystem::ScreenToGui(glm::vec2 screen) {
    // Flips y about the screen height: on a 720 pixel high screen, y 700 from the bottom becomes
    // 20 from the top. GuiToScreen() is the same flip, so the two undo each other.
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

glm::vec2 GuiSystem::GuiToScreen(glm::vec2 gui) {
    return {gui.x, static_cast<float>(Screen::height()) - gui.y};
}

glm::vec2 GuiSystem::Pointer() const {
    return ScreenToGui(input_.MousePosition());
}

void GuiSystem::BeginGui() {
    everBegun_ = true;
    StartPass();
    inPass_ = true;
}

void GuiSystem::EndGui() {
    inPass_ = false;
}

bool GuiSystem::InPass() {
    if (inPass_) {
        // Covers every control of a normal pass, between BeginGui() and EndGui().
        return true;
    }
    // Made by the first GUI call of all, inside a pass that began before this system existed.
    if (!everBegun_ && passFrame_ != world_.time().frameCount) {
        // The colours and skin set just before this first control are that pass's own: keep them.
        StartPass(false);
        // Later calls in this pass now take the short way above. After EndGui() the frame number
        // matches passFrame_, so a late call in the same frame is refused.
        inPass_ = true;
        return true;
    }
    if (!warnedOutside_) {
        warnedOutside_ = true;
        world_.log().Write("GUI: controls can only be drawn in OnGUI; the call was ignored");
    }
    return false;
}

void GuiSystem::StartPass(bool resetState) {
    // A second start in the same frame changes nothing, so commands already recorded are kept and
    // the same events do not make clicks twice.
    if (passFrame_ == world_.time().frameCount) {
        return;
    }
    passFrame_ = world_.time().frameCount;
    commands_.clear();
    clicks_.clear();
    if (resetState) {
        color = backgroundColor = contentColor = glm::vec4(1.0f);
        enabled = true;
        skin.reset();
    }
    // The immediate-mode GUI answers the primary pointer only.
    for (const auto& e : input_.PointerEvents()) {
        if (e.button != 0 || !e.primary) {
            continue;
        }
        const glm::vec2 p = ScreenToGui(e.position);
        // Events are taken in order, so a press and release within one frame make a click. A press
        // without a release leaves pressHeld_ set for a later frame, with pressAt_ still where it
        // began.
        if (e.type == PointerEvent::Type::Down) {
            pressHeld_ = true;
            pressAt_ = p;
        } else if (e.type == PointerEvent::Type::Up && pressHeld_) {
            clicks_.push_back({pressAt_, p});
            pressHeld_ = false;
        }
    }
}

GuiDrawCommand GuiSystem::Styled(GuiDrawCommand::Kind kind, const Rect& r, const std::string& text,
                                 const GUIStyle& style, GuiDrawCommand::State state) const {
    using S = GuiDrawCommand::State;
    // A state without a background falls back to the normal look as a whole, so its text colour is
    // not used either.
    const GUIStyleState& look = state == S::Active && style.active.background ? style.active
                                : state == S::Hover && style.hover.background ? style.hover
                                                                              : style.normal;
    GuiDrawCommand c;
    c.kind = kind;
    c.rect = r;
    c.texture = look.background;
    c.color = color * backgroundColor;
    c.text = text;
    c.textColor = look.textColor * color * contentColor;
    c.styleName = style.name;
    c.font = style.font ? style.font : ActiveSkin().font;
    // Needs c.font settled first: a style size of 0 takes the size of whichever font was chosen,
    // or 0 without one.
    c.fontSize = style.fontSize > 0 ? style.fontSize : (c.font ? c.font->fontSize : 0);
    c.alignment = style.alignment;
    c.wordWrap = style.wordWrap;
    c.state = state;
    c.enabled = enabled;
    // Disabled controls are drawn at half opacity: an alpha of 1 becomes 0.5 for background and
    // text alike.
    if (!enabled) {
        c.color.a *= 0.5f;
        c.textColor.a *= 0.5f;
    }
    return c;
}

bool GuiSystem::button(const Rect& r, const std::string& text, const TextureRef& image,
                       const GUIStyle& style) {
    if (!InPass()) {
        return false;
    }
    bool clicked = false;
    if (enabled) {
        for (auto& c : clicks_) {
            // Both ends must lie inside, so sliding off or in cancels the click. Marking it taken
            // keeps an overlapping button drawn later from firing too, and the break leaves other
            // clicks of the pass for other buttons.
            if (!c.taken && r.Contains(c.down) && r.Contains(c.up)) {
                c.taken = true;
                clicked = true;
                break;
            }
        }
    }
    using S = GuiDrawCommand::State;
    const glm::vec2 p = Pointer();
    // Pressed means the press began in this rectangle and is still held: a pointer dragged in from
    // elsewhere only hovers, while one that slides off and back shows as pressed again.
    const S state = !enabled || !r.Contains(p)                                    ? S::Normal
                    : input_.MouseButton(0) && pressHeld_ && r.Contains(pressAt_) ? S::Active
                                                                                  : S::Hover;
    commands_.push_back(Styled(GuiDrawCommand::Kind::Button, r, text, style, state));
    if (image) {
        // A second command over the same rectangle, pushed after the background so that it is
        // drawn above it. It keeps the button's tint and dimming, but the image replaces the
        // style's background and is fitted whole.
        GuiDrawCommand img = Styled(GuiDrawCommand::Kind::Texture, r, {}, style, state);
        img.texture = image;
        img.scaleMode = ScaleMode::ScaleToFit;
        commands_.push_back(std::move(img));
    }
    return clicked;
}

void GuiSystem::label(const Rect& r, const std::string& text, const GUIStyle& style) {
    if (InPass()) {
        commands_.push_back(
            Styled(GuiDrawCommand::Kind::Label, r, text, style, GuiDrawCommand::State::Normal));
    }
}

void GuiSystem::box(const Rect& r, const std::string& text, const GUIStyle& style) {
    if (InPass()) {
        commands_.push_back(Styled(GuiDrawCommand::Kind::Box, r, text, style, GuiDrawCommand::State::Normal));
    }
}

void GuiSystem::drawTexture(const Rect& r, const TextureRef& texture, ScaleMode mode) {
    if (!InPass()) {
        return;
    }
    // Checked after InPass(), so a call outside the pass gets that warning and does not use up
    // this one.
    if (!texture) {
        if (!warnedNullTexture_) {
            warnedNullTexture_ = true;
            world_.log().Write("GUI: DrawTexture was given no texture; nothing drawn");
        }
        return;
    }
    GuiDrawCommand c;
    c.kind = GuiDrawCommand::Kind::Texture;
    c.rect = r;
    c.texture = texture;
    c.color = color;
    c.scaleMode = mode;
    c.enabled = enabled;
    commands_.push_back(std::move(c));
}

} // namespace hg::engine
