/*
 * Lays out the menu's 2D screens and returns pointers to the parts that later change or get
 * clicked; no click is bound here. The main, stage and weapon screens are panels on one shared
 * canvas, while the top bar, bullet, settings, exit and loading screens have canvases of their own
 * with fixed orders. One MenuScreens passes through the builders, and each fills in its own
 * fields. Cards, captions and tips are stacked on one spot and start hidden, so the code driving
 * the menu must show one at a time. Positions are centres, counted from the parent's lower left
 * corner.
 */
#include "content/menu/MenuScreens.h"

#include "content/assets/Textures.h"
#include "content/menu/MenuBackdrop.h"
#include "content/menu/MenuNames.h"
#include "content/ui/Palette.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/TextFadeInOut.h"
#include "kit/FPSLook.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <iterator>
#include <string>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

constexpr glm::vec4 kGlass = Palette::kGlass;
constexpr glm::vec4 kGlassLight = Palette::kGlassLight;
constexpr glm::vec4 kGo = Palette::kGo;
constexpr glm::vec4 kAccent = Palette::kAccent;
constexpr glm::vec4 kSlate = Palette::kSlate;
constexpr glm::vec4 kStop = Palette::kStop;
constexpr glm::vec4 kGold = Palette::kGold;
constexpr glm::vec4 kInk = Palette::kInk;
constexpr glm::vec4 kMuted = Palette::kMuted;

// Below the 50-pixel banner across the top of the screen.
constexpr float kBarY = 628.0f;
// A header 72 high spans 509 to 581 here and so clears the top bar, whose strip of 76 around 628
// begins at 590.
constexpr float kHeaderY = 545.0f;
// The back arrow in the top left corner, on the bar or on a screen that hides the bar.
constexpr glm::vec2 kBackAt{65, kBarY};
constexpr glm::vec2 kArrowSize{110, 110};
constexpr float kArrowY = 350.0f;
// Shared by NEXT, SELECT and UNLOCK, which take turns in the same corner.
constexpr glm::vec2 kGoAt{1110, 70};
constexpr glm::vec2 kGoSize{250, 84};

// Stretching over the parent lets the children use the same coordinates as if they sat on the
// canvas itself.
GameObject& panel(World& w, const char* name, GameObject& parent, bool active) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.AddComponent<engine::RectTransform>().Stretch();
    g.SetActive(active);
    return g;
}

// A full-screen panel on a canvas of its own, over `veil` of darkness that keeps the pointer off what is
// below.
GameObject& overlay(World& w, const char* name, int order, float veil) {
    GameObject& c = canvas(w, name, order, false);
    // Made before any content, so that what the caller adds to the canvas afterwards lies over the
    // veil.
    GameObject& v = w.CreateGameObject("Veil", &c.transform());
    v.AddComponent<engine::RectTransform>().Stretch();
    image(v, {0.0f, 0.0f, 0.0f, veil});
    return c;
}

// The title fills the card, centred at half its size. The bullet screen passes a higher y, as it
// covers the bar that the usual height leaves room for.
void header(World& w, GameObject& parent, const std::string& title, float y = kHeaderY) {
    GameObject& h = card(w, "Header", parent, {640, y}, {520, 72}, kGlass);
    bold(label(w, "Title", h, {260, 36}, {520, 72}, title, 38, kGold));
}

// Hands the buttons back through references to pointers, so a caller passes its MenuScreens fields
// directly. The prefix "Gun" gives GunLeft and GunRight, which have to agree with MenuNames.
void arrows(World& w, GameObject& parent, const char* prefix, engine::Button*& left, engine::Button*& right) {
    left = &iconButton(w, fmt::format("{}Left", prefix).c_str(), parent, {150, kArrowY}, kArrowSize,
                       Icon::ArrowLeft, kGlassLight);
    right = &iconButton(w, fmt::format("{}Right", prefix).c_str(), parent, {1130, kArrowY}, kArrowSize,
                        Icon::ArrowRight, kGlassLight);
}

// A row of five pips for a rating out of five.
void rating(World& w, GameObject& parent, const char* what, int value, glm::vec2 at) {
    // The one string is the label's name, its visible text and the start of the pips' names, so
    // rewording the caption renames the objects.
    label(w, what, parent, at, {150, 30}, what, 22, kMuted).alignment = engine::TextAnchor::MiddleLeft;
    for (int i = 0; i < 5; ++i) {
        // With at.x = 120 the label covers 45 to 195 and the pips are centred at 215, 245 and on
        // to 335. A value of 3 lights the first three, 0 lights none, and 5 or more lights all.
        GameObject& pip = element(w, fmt::format("{}Pip{}", what, i + 1), parent,
                                  {at.x + 95.0f + 30.0f * static_cast<float>(i), at.y}, {24, 14});
        image(pip, i < value ? kAccent : glm::vec4{1, 1, 1, 0.15f}, false);
    }
}

void topBar(World& w, MenuScreens& s) {
    GameObject& bar = canvas(w, "TopBarCanvas", 8, true);
    // Two round buttons floating in the corners: the bar leaves the screen to the landscape.
    GameObject& strip = element(w, "TopBar", bar, {640, kBarY}, {1240, 76});
    s.topBar = &strip;
    s.settingBtn = &iconButton(w, "SettingBtn", strip, {1195, 38}, {64, 64}, Icon::Gear, kSlate);
    // The strip's lower left corner is at 20, 590 on the screen. Taking that from kBackAt gives
    // 45, 38 within the strip, which puts the button at 65, 628, the same point where the bullet
    // screen has its own arrow.
    s.exitBtn =
        &iconButton(w, "ExitBtn", strip, kBackAt - glm::vec2{20, kBarY - 38}, {64, 64}, Icon::Back, kSlate);
    // Hidden to begin with, while the gear is on view from the start.
    s.exitBtn->gameObject().SetActive(false);
}

void mainScreen(World& w, GameObject& ui, MenuScreens& s) {
    // Of the three panels on the shared canvas this one alone is built active.
    GameObject& screen = panel(w, "MainMenuScreen", ui, true);
    s.mainScreen = &screen;
    // A second full-size panel inside the first, so that the contents can be hidden apart from the
    // screen that holds them.
    GameObject& box = panel(w, MenuNames::kMainContainer, screen, true);
    s.mainContainer = &box;
    bold(label(w, "GameTitle", box, {640, 470}, {1000, 100}, "HUNTING GROUND", 76, kGold));
    label(w, "Tagline", box, {640, 408}, {1000, 40}, "Stop the predators. Spare the herd.", 28, kInk);
    // mainButtons is filled in the order PLAY, WEAPONS, More, Rate, Privacy. BULLETS stays out of
    // it and has a field of its own, so code that walks the list does not reach it.
    s.mainButtons.push_back(
        &wideButton(w, MenuNames::kPlay, box, {640, 270}, {360, 120}, Icon::Play, "PLAY", kGo));
    s.mainButtons.push_back(
        &wideButton(w, "GunSelection", box, {490, 135}, {280, 84}, Icon::Crosshair, "WEAPONS", kAccent));
    s.bulletsBtn =
        &wideButton(w, MenuNames::kBullets, box, {790, 135}, {280, 84}, Icon::Bullet, "BULLETS", kAccent);
    const struct {
        const char* name;
        Icon icon;
        const char* caption;
        float y;
    } links[] = {{"More", Icon::More, "More", 430},
                 {"Rate", Icon::Star, "Rate", 320},
                 {"Privacy", Icon::Shield, "Privacy", 210}};
    // Buttons 96 high set 110 apart leave a gap of 14 in the column.
    for (const auto& l : links) {
        s.mainButtons.push_back(&iconButton(w, l.name, box, {75, l.y}, {96, 96}, l.icon, kSlate, l.caption));
    }
    // In the default font: it fades by its own colour, leaving every other text of the menu as it is.
    GameObject& hint =
        label(w, MenuNames::kHint, box, {640, 45}, {800, 34}, kMenuHint, 24, kInk).gameObject();
    hint.AddComponent<game::TextFadeInOut>();
    s.hint = &hint;
}

void stageScreen(World& w, GameObject& ui, MenuScreens& s) {
    GameObject& screen = panel(w, MenuNames::kStageScreen, ui, false);
    s.stageScreen = &screen;
    header(w, screen, "SELECT STAGE");
    arrows(w, screen, "Stage", s.stageLeft, s.stageRight);

    GameObject& stageCard = card(w, "StageCard", screen, {640, 205}, {470, 92}, kGlass);
    bold(label(w, "StageWord", stageCard, {95, 46}, {150, 70}, "STAGE", 34, kInk));
    s.stageName = &bold(label(w, MenuNames::kStageName, stageCard, {195, 46}, {60, 80}, "1", 56, kGold));
    // The captions lie on one spot and none is visible after the build, although the number beside
    // them already reads 1. Index 0 belongs to stage 1.
    for (std::size_t i = 0; i < std::size(kStagePredators); ++i) {
        auto& caption = bold(label(w, fmt::format("StageCaption{}", i + 1), stageCard, {345, 46}, {220, 70},
                                   kStagePredators[i], 34, kInk));
        caption.gameObject().SetActive(false);
        s.stageCaptions.push_back(&caption.gameObject());
    }

    s.stageNext = &wideButton(w, MenuNames::kStageNext, screen, kGoAt, kGoSize, Icon::ArrowRight, "NEXT", kGo)
                       .gameObject();
    // Locked: how to open the stage, one line per stage that can be locked, each shown with its stage.
    constexpr glm::vec2 kLockSize{330, 84};
    // Shares its right edge with NEXT: 1070 + 165 and 1110 + 125 both make 1235. The two overlap,
    // so showing one means hiding the other.
    GameObject& lock =
        card(w, MenuNames::kStageLock, screen, {1070, kGoAt.y}, kLockSize, {0.25f, 0.25f, 0.27f, 0.92f});
    iconImage(w, "Icon", lock, {38, 42}, {42, 42}, Icon::Lock, kMuted);
    bold(label(w, "Caption", lock, {195, 58}, {250, 34}, "LOCKED", 28, kMuted));
    // Starts at 1 because the first stage has no lock line. For i = 1 the object is StageLockHint2
    // and reads "Clear stage 1 to open", and it is stored at index 0, so the hint of stage n is at
    // n - 2.
    for (std::size_t i = 1; i < std::size(kStagePredators); ++i) {
        GameObject& hint = label(w, fmt::format("{}{}", MenuNames::kStageLockHint, i + 1), lock, {195, 24},
                                 {250, 30}, fmt::format("Clear stage {} to open", i), 20, kInk)
                               .gameObject();
        hint.SetActive(false);
        s.stageLockHints.push_back(&hint);
    }
    lock.SetActive(false);
    s.stageLock = &lock;

    // The best rating won on the stage shown.
    GameObject& best = card(w, MenuNames::kStageStars, screen, {1110, 160}, {250, 60}, kGlass);
    bold(label(w, "Caption", best, {52, 30}, {90, 40}, "BEST", 22, kMuted));
    // The number of stars follows the size of the stageStars field. They are 46 apart, centred at
    // 125, 171 and so on.
    for (std::size_t i = 0; i < s.stageStars.size(); ++i) {
        s.stageStars[i] = &iconImage(w, fmt::format("Star{}", i + 1), best,
                                     {125.0f + 46.0f * static_cast<float>(i), 30}, {42, 42}, Icon::Star);
    }

    GameObject& lands = card(w, "Landscapes", screen, {330, 82}, {620, 140}, kGlass);
    bold(label(w, "LandscapeWord", lands, {310, 118}, {400, 30}, "LANDSCAPE", 22, kMuted));
    // Marks and buttons are added in step, so index i means the same landscape in both lists.
    for (std::size_t i = 0; i < std::size(kLandscapeTitles); ++i) {
        const glm::vec2 at{110.0f + 200.0f * static_cast<float>(i), 52};
        // A gold frame behind the button of the landscape shown.
        GameObject& mark =
            card(w, fmt::format("{}{}", MenuNames::kLandscapeMark, i + 1), lands, at, {192, 80}, kGold);
        // The frame shows 6 past the button on each side, 192 by 80 against 180 by 68, and this
        // keeps that rim from taking the pointer.
        mark.GetComponent<engine::Image>()->raycastTarget = false;
        mark.SetActive(false);
        s.landscapeMarks.push_back(&mark);
        s.landscapeBtns.push_back(&button(w, fmt::format("{}{}", MenuNames::kLandscape, i + 1).c_str(), lands,
                                          at, {180, 68}, kLandscapeTitles[i], kSlate));
    }
}

void weaponScreen(World& w, GameObject& ui, MenuScreens& s) {
    GameObject& screen = panel(w, MenuNames::kWeaponScreen, ui, false);
    s.weaponScreen = &screen;
    header(w, screen, "SELECT WEAPON");
    arrows(w, screen, "Gun", s.gunLeft, s.gunRight);
    // Rows follow kWeaponTitles; columns are power, zoom and handling. The loop takes its length
    // from the titles, so a rifle added there needs a row here too.
    const int stats[3][3] = {{3, 3, 4}, {2, 2, 5}, {5, 5, 2}};
    for (std::size_t i = 0; i < std::size(kWeaponTitles); ++i) {
        GameObject& c =
            card(w, fmt::format("{}{}", MenuNames::kGunCard, i + 1), screen, {640, 150}, {520, 170}, kGlass);
        bold(label(w, "Name", c, {260, 140}, {500, 44}, kWeaponTitles[i], 36, kGold));
        rating(w, c, "Power", stats[i][0], {120, 100});
        rating(w, c, "Zoom", stats[i][1], {120, 65});
        rating(w, c, "Handling", stats[i][2], {120, 30});
        c.SetActive(false);
        s.gunCards.push_back(&c);
    }
    // NEXT and UNLOCK occupy the same place, with UNLOCK hidden at first. The struct keeps their
    // objects and not the buttons, since switching between them is done by activating objects.
    s.gunNext =
        &wideButton(w, MenuNames::kGunNext, screen, kGoAt, kGoSize, Icon::Check, "NEXT", kGo).gameObject();
    s.gunVideo = &wideButton(w, MenuNames::kGunVideo, screen, kGoAt, kGoSize, Icon::Video, "UNLOCK", kAccent)
                      .gameObject();
    s.gunVideo->SetActive(false);
}

void bulletScreen(World& w, MenuScreens& s) {
    // Order 9 is above the top bar's 8, so the screen needs a back arrow of its own. At 0.3 the
    // veil is thin enough for the 3D bullets behind it to show through.
    GameObject& screen = overlay(w, MenuNames::kBulletScreen, 9, 0.3f);
    s.bulletScreen = &screen;
    header(w, screen, "SELECT BULLET", 590);
    s.bulletBack = &iconButton(w, MenuNames::kBulletBack, screen, kBackAt, {64, 64}, Icon::Back, kSlate);

    arrows(w, screen, "Bullet", s.bulletLeft, s.bulletRight);
    const char* notes[] = {"The trusted round of every hunt.", "Leaves a red trail as it flies.",
                           "Heavy and slow, it never misses the heart."};
    // Notes and titles are paired by index, so a new bullet without a note does not compile.
    static_assert(std::size(notes) == std::size(kBulletTitles));
    for (std::size_t i = 0; i < std::size(kBulletTitles); ++i) {
        GameObject& c = card(w, fmt::format("{}{}", MenuNames::kBulletCard, i + 1), screen, {640, 150},
                             {560, 120}, kGlass);
        bold(label(w, "Name", c, {280, 82}, {540, 44}, kBulletTitles[i], 36, kGold));
        label(w, "Note", c, {280, 36}, {540, 34}, notes[i], 24, kInk);
        c.SetActive(false);
        s.bulletCards.push_back(&c);
    }
    s.bulletSelect =
        &wideButton(w, MenuNames::kBulletSelect, screen, kGoAt, kGoSize, Icon::Check, "SELECT", kGo)
             .gameObject();
    s.bulletVideo =
        &wideButton(w, MenuNames::kBulletVideo, screen, kGoAt, kGoSize, Icon::Video, "UNLOCK", kAccent)
             .gameObject();
    s.bulletVideo->SetActive(false);
}

// Finds the picture inside an icon button, so that it can be swapped while the button's background
// stays. The search takes in inactive children and picks by the name "Icon"; without such a child
// it returns the button's own image, which must then exist.
engine::Image& iconOf(engine::Button& b) {
    for (auto* img : b.gameObject().GetComponentsInChildren<engine::Image>(true)) {
        if (img->gameObject().name == "Icon") {
            return *img;
        }
    }
    return *b.gameObject().GetComponent<engine::Image>();
}

// Builds the track with fill and handle as its children, and adds the Slider last, when both rects
// are there to be handed to it. The range is left to the caller.
engine::Slider& slider(World& w, const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size) {
    GameObject& track = element(w, name, parent, at, size);
    image(track, {0.02f, 0.03f, 0.03f, 0.8f});
    GameObject& fill = w.CreateGameObject("Fill", &track.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.Stretch();
    image(fill, kAccent, false);
    GameObject& handle = w.CreateGameObject("Handle", &track.transform());
    auto& handleRect = handle.AddComponent<engine::RectTransform>();
    handleRect.Stretch();
    // For a track 30 high this is {39, 15}. On stretched anchors the delta is added to the
    // anchored size, so the handle becomes 45 high and stands out 7.5 above and below the track.
    handleRect.sizeDelta = {size.y * 1.3f, size.y * 0.5f};
    image(handle, kInk);
    auto& sl = track.AddComponent<engine::Slider>();
    sl.fillRect = fillRect;
    sl.handleRect = handleRect;
    return sl;
}

void settingScreen(World& w, MenuScreens& s) {
    // Order 6 is below the top bar's 8, so the veil does not cover the bar's buttons.
    GameObject& screen = overlay(w, "SettingScreen", 6, 0.55f);
    s.settingScreen = &screen;
    constexpr glm::vec2 kCard{700, 560};
    GameObject& c = card(w, "SettingsCard", screen, {640, 345}, kCard, Palette::kCard);
    bold(label(w, "Title", c, {350, 515}, {400, 60}, "SETTINGS", 40, kGold));
    s.settingsClose = &iconButton(w, "SettingsClose", c, {648, 512}, {60, 60}, Icon::Close, kStop);
    // Pictures for both states are made here for soundImg and musicImg to switch between. The
    // buttons start with the "on" pictures without looking at any saved setting, so the right one
    // has to be set afterwards.
    s.soundOn = engine::makeSprite("SoundOn", 96, 96, makeIcon(Icon::SoundOn));
    s.soundOff = engine::makeSprite("SoundOff", 96, 96, makeIcon(Icon::SoundOff));
    s.musicOn = engine::makeSprite("MusicOn", 96, 96, makeIcon(Icon::MusicOn));
    s.musicOff = engine::makeSprite("MusicOff", 96, 96, makeIcon(Icon::MusicOff));
    s.soundBtn = &iconButton(w, "SoundBtn", c, {240, 400}, {130, 120}, Icon::SoundOn, kSlate, "Sound");
    s.musicBtn = &iconButton(w, "MusicBtn", c, {460, 400}, {130, 120}, Icon::MusicOn, kSlate, "Music");
    s.soundImg = &iconOf(*s.soundBtn);
    s.musicImg = &iconOf(*s.musicBtn);
    label(w, "SensitivityLabel", c, {350, 305}, {500, 34}, "Aim sensitivity", 26, kInk);
    s.sensitivity = &slider(w, "SensitivitySlider", c, {350, 265}, {460, 30});
    // The ends are FPSLook's own limits, so the slider offers no value outside them, and a change
    // to those limits moves the slider along.
    s.sensitivity->SetMinValue(kit::FPSLook::kMinSensitivity);
    s.sensitivity->SetMaxValue(kit::FPSLook::kMaxSensitivity);
    // The ads answer, open to change at any time.
    auto& adsLabel = label(w, "ConsentLabel", c, {290, 195}, {380, 40}, "Personalised ads", 26, kInk);
    // The label's box ends at 480 and the button begins at 500; aligning to the right keeps the
    // words next to the button they belong to.
    adsLabel.alignment = engine::TextAnchor::MiddleRight;
    s.consentBtn = &button(w, MenuNames::kConsentToggle, c, {570, 195}, {140, 54}, "", kSlate);
    // Relies on button() naming its text child "Caption", even when the text is empty as here.
    // consentTxt is kept so that the current answer can be written into it.
    s.consentTxt =
        s.consentBtn->gameObject().transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
    bold(*s.consentTxt);
    s.settingsMore =
        &wideButton(w, "SettingsMore", c, {205, 120}, {280, 70}, Icon::More, "MORE GAMES", kSlate);
    s.settingsRate = &wideButton(w, "SettingsRate", c, {485, 120}, {240, 70}, Icon::Star, "RATE US", kAccent);
    const char* linkNames[] = {MenuNames::kPrivacyLink, MenuNames::kTermsLink};
    // Object names and captions are paired by index, so both lists must grow together.
    static_assert(std::size(linkNames) == std::size(kSettingsLinks));
    // Centred at 230 and 470, the two buttons lie evenly about the card's middle at 350, with 20
    // between them.
    for (std::size_t i = 0; i < std::size(linkNames); ++i) {
        auto& b = button(w, linkNames[i], c, {230.0f + 240.0f * static_cast<float>(i), 42}, {220, 44},
                         kSettingsLinks[i], kGlassLight);
        b.gameObject().transform().Find("Caption")->gameObject().GetComponent<engine::Text>()->fontSize = 21;
        s.settingsLinks.push_back(&b);
    }
}

void exitPanel(World& w, MenuScreens& s) {
    // On the same layer as the settings and so also below the top bar, but with a darker veil, 0.7
    // against 0.55.
    GameObject& screen = overlay(w, "ExitPanel", 6, 0.7f);
    s.exitPanel = &screen;
    GameObject& c = card(w, "ExitCard", screen, {640, 340}, {580, 300}, {0.08f, 0.1f, 0.09f, 0.95f});
    bold(label(w, "Title", c, {290, 235}, {540, 60}, "Leave the hunt?", 42, kGold));
    label(w, "Note", c, {290, 170}, {540, 40}, "The herd will be waiting for you.", 26, kInk);
    // The two buttons leave equal margins of 40 in the card of 580: QUIT covers 40 to 270 and STAY
    // 310 to 540.
    s.exitYes = &wideButton(w, "ExitYes", c, {155, 65}, {230, 80}, Icon::Power, "QUIT", kStop);
    s.exitNo = &wideButton(w, "ExitNo", c, {425, 65}, {230, 80}, Icon::Back, "STAY", kGo);
}

void loadingScreen(World& w, MenuScreens& s) {
    // Takes a plain canvas instead of overlay(), since the fully opaque backdrop does the veil's
    // work. Order 9 puts it over the top bar too.
    GameObject& screen = canvas(w, MenuNames::kLoadingScreen, 9, false);
    s.loadingScreen = &screen;
    GameObject& back = w.CreateGameObject("Backdrop", &screen.transform());
    back.AddComponent<engine::RectTransform>().Stretch();
    image(back, {0.05f, 0.08f, 0.06f, 1.0f});
    iconImage(w, "Emblem", screen, {640, 545}, {130, 130}, Icon::Crosshair, {1.0f, 0.84f, 0.38f, 0.9f});
    bold(label(w, "Title", screen, {640, 425}, {1000, 90}, "HUNTING GROUND", 64, kGold));
    bold(label(w, "Loading", screen, {640, 243}, {600, 40}, "LOADING THE HUNT", 26, kMuted));
    // The tips lie on top of one another and all start hidden, so one must be activated for any to
    // be seen. kLoadingTips alone decides how many there are.
    for (std::size_t i = 0; i < std::size(kLoadingTips); ++i) {
        GameObject& tip = card(w, fmt::format("Tip{}", i + 1), screen, {640, 168}, {960, 90}, kGlassLight);
        iconImage(w, "Icon", tip, {55, 45}, {54, 54}, Icon::Tip, kGold);
        auto& t = label(w, "Text", tip, {525, 45}, {840, 80}, kLoadingTips[i], 26, kInk);
        t.alignment = engine::TextAnchor::MiddleLeft;
        tip.SetActive(false);
        s.tips.push_back(&tip);
    }
    GameObject& bar = card(w, "LoadingBar", screen, {640, 100}, {820, 34}, {0.0f, 0.0f, 0.0f, 0.6f});
    // Leaves a border of 4 inside the bar of 820 by 34. Progress changes the fill amount and not
    // the rect: 0.5 would show 406 of the 812.
    GameObject& fill = element(w, "LoadingFill", bar, {410, 17}, {812, 26});
    auto& fillImg = image(fill, kAccent, false);
    fillImg.type = engine::Image::Type::Filled;
    fillImg.fillMethod = engine::Image::FillMethod::Horizontal;
    fillImg.SetFillAmount(0.0f);
    s.loadingFill = &fillImg;
    // Begins at the same zero as the fill. Nothing ties the two together here, so progress has to
    // be written to both.
    s.loadingText = &bold(label(w, "LoadingText", screen, {640, 55}, {300, 40}, "0 %", 28, kInk));
    // Turns from the screen's first frame, through the wait before the load as well.
    constexpr int kDots = 10;
    for (int i = 0; i < kDots; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise: dot 1 is at
        // 640, 347 and dot 2 near 659, 341. Neighbours are about 20 apart, which leaves room
        // between dots of 15.
        const float a = 6.2831853f * static_cast<float>(i) / kDots;
        GameObject& dot = element(w, fmt::format("SpinnerDot{}", i + 1), screen,
                                  {640.0f + 32.0f * std::sin(a), 315.0f + 32.0f * std::cos(a)}, {15, 15});
        auto& img = image(dot, kGold, false);
        img.sprite = engine::makeSprite("RoundDot", 32, 32, makeRoundDot());
        // Kept in ring order, so stepping through the list goes round the circle.
        s.spinnerDots.push_back(&img);
    }
}

} // namespace

// The struct is returned by value, but its pointers refer to objects created in the World, so it
// is of use only as long as those exist.
MenuScreens buildMenuScreens(World& w) {
    MenuScreens s;
    GameObject& ui = canvas(w, "MenuUI", 0, true);
    // These three need the shared canvas and become its children. The builders after them make
    // their own canvases, whose order numbers decide what lies in front, not the sequence of these
    // calls.
    mainScreen(w, ui, s);
    stageScreen(w, ui, s);
    weaponScreen(w, ui, s);
    topBar(w, s);
    bulletScreen(w, s);
    settingScreen(w, s);
    exitPanel(w, s);
    loadingScreen(w, s);
    return s;
}

} // namespace hg::content
