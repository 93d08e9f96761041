/*
 * Builds a notice card with an icon and an empty text, and connects them to a LinkNotice
 * component.
 */
#include "content/ui/LinkNoticeView.h"

#include "content/ui/Palette.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LinkNotice.h"

namespace hg::content {

game::LinkNotice& buildLinkNotice(engine::World& w) {
    engine::GameObject& c = canvas(w, "LinkNoticeCanvas", 15, true);
    engine::GameObject& note = card(w, "LinkNotice", c, {640, 120}, {760, 96}, Palette::kCard);
    // card() makes its image catch the pointer, so that is switched off here; the icon and the
    // label already let it through.
    note.GetComponent<engine::Image>()->raycastTarget = false;
    iconImage(w, "Icon", note, {50, 48}, {48, 48}, Icon::Close, Palette::kStop);
    auto& text = label(w, "Text", note, {405, 48}, {680, 88}, "", 22, Palette::kInk);
    note.SetActive(false);
    // Sits on the canvas, which stays active while the card is hidden.
    auto& notice = c.AddComponent<game::LinkNotice>();
    notice.panel = note;
    notice.message = text;
    return notice;
}

} // namespace hg::content
