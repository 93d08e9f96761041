/*
 * Holds the constant tables of the three hunting grounds and looks them up by scene name. The
 * tables are filled by position, in the order the fields of Landscape, Sky, TerrainShape and
 * WaveRow are declared, so a field added or moved there shifts the values here. The eighteen wave
 * rows run six to a stage, and Landscape::wave turns a stage and a wave, both counted from 1, into
 * a row: stage 2, wave 3 gives (2 - 1) * 6 + 3 - 1 = 8, the ninth row. The tables are copied into
 * one array, and callers get references or pointers into that array.
 */
#include "content/levels/Landscape.h"

#include "game/animals/PreyAnimal.h"

namespace hg::content {

namespace {

using namespace game::prey;

// Reach times are seconds after the wave starts. Wave 1 starts with the helicopter on its firing position, so
// the rifle is in hand once the intro is over (about 6 s); later waves fly round to their position first (up
// to about 17 s). Bearings lean toward the far side of the field as seen from that wave's firing position
// (wave 1 and waves 5-6 south, wave 2 east, wave 3 north, wave 4 west).

const Landscape kGreenHills{
    "Level1",
    "GreenHills",
    {{0.30f, 0.55f, 0.90f, 1},
     {0.75f, 0.85f, 0.95f, 1},
     {0.55f, 0.65f, 0.55f, 1},
     {0.70f, 0.80f, 0.88f, 1},
     0.004f,
     {0.45f, 0.48f, 0.50f, 1},
     {1.0f, 0.96f, 0.86f, 1},
     {50.0f, -30.0f, 0.0f}},
    {TerrainStyle::RollingHills,
     120.0f,
     28.0f,
     128,
     3.0f,
     11,
     {0.08f, 0.04f, 30.0f, {0.22f, 0.38f, 0.14f, 1}, {0.38f, 0.4f, 0.26f, 1}, 0.35f}},
    {0.33f, 0.55f, 0.22f, 1},
    {0.25f, 0.42f, 0.18f, 1},
    Flora::LeafyTrees,
    44,
    14,
    {{
        // Stage 1: wolves.
        {{{&Goat, {0, 6}}}, 20, 0, 10, 0},
        {{{&Stag, {-6, 2}}}, 29, 6, 60, 60, true},
        {{{&Sheep, {3, -2}}, {&Sheep, {-4, -5}}}, 29, 6, 150, 55},
        {{{&Goat, {-8, 4}}, {&Stag, {6, -3}}, {&Sheep, {0, 10}}}, 29, 5, 240, 35},
        {{{&Cow, {0, 3}}, {&Goat, {8, 8}}}, 30, 5, -30, 18},
        {{{&Goat, {-5, 0}}, {&Sheep, {5, 4}}, {&Cow, {0, 12}}}, 31, 4.5f, -50, 20},
        // Stage 2: bears.
        {{{&Goat, {4, 3}}}, 20, 0, -15, 0},
        {{{&Stag, {5, -4}}}, 29, 6, 40, 80, true},
        {{{&Sheep, {-2, 4}}, {&Sheep, {5, 0}}}, 29, 6, 170, 40},
        {{{&Sheep, {-6, -6}}, {&Goat, {7, 2}}, {&Stag, {-1, 9}}}, 29, 5, 260, 30},
        {{{&Cow, {-3, -2}}, {&Sheep, {6, 6}}}, 30, 5, -20, 22},
        {{{&Goat, {0, 0}}, {&Cow, {-7, 8}}, {&Stag, {8, 5}}}, 31, 4.5f, -60, 24},
        // Stage 3: lions.
        {{{&Goat, {-3, 8}}}, 20, 0, 25, 0},
        {{{&Stag, {-2, -6}}}, 29, 6, 90, 60, true},
        {{{&Sheep, {0, 2}}, {&Sheep, {-6, 6}}}, 29, 6, 200, 50},
        {{{&Stag, {4, 4}}, {&Sheep, {-5, -2}}, {&Goat, {2, -9}}}, 29, 5, 220, 40},
        {{{&Cow, {2, 0}}, {&Goat, {-6, 10}}}, 30, 5, -40, 20},
        {{{&Sheep, {-4, 2}}, {&Goat, {6, -2}}, {&Cow, {0, 10}}}, 31, 4.5f, -45, 18},
    }},
};

// The waves follow the same pattern in each landscape. Wave 1 of a stage has a single goat and a
// gap and step of 0, so one arrival time and one bearing serve the whole wave. Wave 2 alone has
// the cage; the other rows leave out the last field, which then defaults to false. The first reach
// times allow for the opening flight: 20 - 6 leaves about 14 s with the rifle in wave 1, and 29 -
// 17 leaves about 12 s after the longest flight of a later wave.
const Landscape kSnow{
    "Level2",
    "Snow",
    {{0.45f, 0.55f, 0.70f, 1},
     {0.85f, 0.88f, 0.92f, 1},
     {0.80f, 0.82f, 0.86f, 1},
     {0.86f, 0.88f, 0.92f, 1},
     0.008f,
     {0.60f, 0.62f, 0.68f, 1},
     {0.92f, 0.94f, 1.0f, 1},
     {35.0f, 120.0f, 0.0f}},
    // Wind drifts and blue hollows on the snow, bare grey rock where the peaks are steep.
    {TerrainStyle::SnowPeaks,
     120.0f,
     55.0f,
     128,
     3.0f,
     23,
     {0.18f, 0.35f, 65.0f, {0.58f, 0.65f, 0.8f, 1}, {0.42f, 0.43f, 0.47f, 1}, 0.7f}},
    {0.76f, 0.79f, 0.85f, 1},
    {0.70f, 0.72f, 0.78f, 1},
    Flora::Pines,
    52,
    18,
    {{
        {{{&Goat, {2, 4}}}, 20, 0, -10, 0},
        {{{&Stag, {-4, 0}}}, 29, 6, 70, 50, true},
        {{{&Sheep, {-3, -3}}, {&Sheep, {4, -6}}}, 29, 6, 160, 45},
        {{{&Stag, {-7, 6}}, {&Goat, {5, -2}}, {&Sheep, {2, 8}}}, 29, 5, 250, 30},
        {{{&Cow, {-2, 4}}, {&Stag, {7, 6}}}, 30, 5, -25, 20},
        {{{&Stag, {-6, 2}}, {&Goat, {4, 6}}, {&Cow, {0, -4}}}, 31, 4.5f, -55, 22},
        {{{&Goat, {-4, 5}}}, 20, 0, 20, 0},
        {{{&Stag, {6, 2}}}, 29, 6, 50, 70, true},
        {{{&Sheep, {0, -4}}, {&Sheep, {-6, 2}}}, 29, 6, 190, 40},
        {{{&Goat, {-5, -5}}, {&Stag, {6, 5}}, {&Sheep, {0, 10}}}, 29, 5, 270, 30},
        {{{&Cow, {3, 1}}, {&Goat, {-7, 7}}}, 30, 5, -35, 18},
        {{{&Sheep, {-3, -1}}, {&Stag, {7, 3}}, {&Cow, {-2, 11}}}, 31, 4.5f, -40, 20},
        {{{&Goat, {0, 8}}}, 20, 0, 0, 0},
        {{{&Stag, {3, -5}}}, 29, 6, 110, 50, true},
        {{{&Sheep, {-5, 0}}, {&Sheep, {3, 5}}}, 29, 6, 175, 55},
        {{{&Stag, {-4, 6}}, {&Goat, {6, -4}}, {&Sheep, {-2, -8}}}, 29, 5, 230, 35},
        {{{&Cow, {-1, -1}}, {&Stag, {8, 9}}}, 30, 5, -15, 22},
        {{{&Goat, {-6, 4}}, {&Sheep, {5, 0}}, {&Cow, {1, 11}}}, 31, 4.5f, -60, 22},
    }},
};

// Zebras graze here in waves 4 to 6 of each stage and in neither of the other landscapes. Bearings
// may be negative: in wave 6 of stage 1, -45 with a step of 18 gives -45, -27 and -9 for the first
// three predators, which reach their prey at 31, 35.5 and 40 s.
const Landscape kDesert{
    "Level3",
    "Desert",
    {{0.25f, 0.50f, 0.85f, 1},
     {0.95f, 0.85f, 0.65f, 1},
     {0.85f, 0.72f, 0.50f, 1},
     {0.93f, 0.84f, 0.68f, 1},
     0.003f,
     {0.55f, 0.50f, 0.42f, 1},
     {1.0f, 0.92f, 0.75f, 1},
     {65.0f, -70.0f, 0.0f}},
    // Ripples across the sand, darker troughs, baked ochre on the dunes' steep faces.
    {TerrainStyle::Dunes,
     120.0f,
     18.0f,
     128,
     3.0f,
     37,
     {0.14f, 0.32f, 80.0f, {0.52f, 0.36f, 0.2f, 1}, {0.55f, 0.36f, 0.2f, 1}, 0.5f}},
    {0.64f, 0.5f, 0.31f, 1},
    {0.62f, 0.46f, 0.28f, 1},
    Flora::Cacti,
    36,
    26,
    {{
        {{{&Goat, {-2, 5}}}, 20, 0, 15, 0},
        {{{&Stag, {-5, -1}}}, 29, 6, 80, 50, true},
        {{{&Sheep, {2, -3}}, {&Sheep, {-5, -6}}}, 29, 6, 140, 60},
        {{{&Zebra, {-7, 5}}, {&Goat, {6, -2}}, {&Zebra, {1, 10}}}, 29, 5, 245, 35},
        {{{&Cow, {1, 2}}, {&Zebra, {9, 7}}}, 30, 5, -30, 20},
        {{{&Zebra, {-5, 1}}, {&Goat, {5, 5}}, {&Cow, {0, 12}}}, 31, 4.5f, -45, 18},
        {{{&Goat, {3, 4}}}, 20, 0, -20, 0},
        {{{&Stag, {4, -3}}}, 29, 6, 45, 70, true},
        {{{&Sheep, {-1, 5}}, {&Sheep, {6, -1}}}, 29, 6, 180, 45},
        {{{&Zebra, {-6, -6}}, {&Goat, {7, 3}}, {&Stag, {-1, 9}}}, 29, 5, 265, 30},
        {{{&Cow, {-2, -3}}, {&Zebra, {6, 7}}}, 30, 5, -25, 20},
        {{{&Goat, {1, -1}}, {&Zebra, {-7, 8}}, {&Cow, {8, 5}}}, 31, 4.5f, -55, 22},
        {{{&Goat, {-4, 7}}}, 20, 0, 30, 0},
        {{{&Stag, {-1, -5}}}, 29, 6, 100, 55, true},
        {{{&Sheep, {1, 1}}, {&Sheep, {-6, 5}}}, 29, 6, 195, 50},
        {{{&Zebra, {5, 5}}, {&Sheep, {-4, -3}}, {&Goat, {3, -9}}}, 29, 5, 225, 40},
        {{{&Cow, {3, 1}}, {&Zebra, {-6, 9}}}, 30, 5, -35, 18},
        {{{&Zebra, {-4, 3}}, {&Goat, {6, -1}}, {&Cow, {-1, 10}}}, 31, 4.5f, -50, 20},
    }},
};

// Must stay below the three tables: objects in one source file are initialised in order of
// definition, so higher up it would copy tables not yet filled. The position is the landscape's
// number in the saved choice, so reordering would change what an existing choice means.
const std::array<Landscape, 3> kLandscapes{kGreenHills, kSnow, kDesert};

} // namespace

const std::array<Landscape, 3>& landscapes() {
    return kLandscapes;
}

// Matches the scene name exactly, case included, and not the landscape's own name: "Level2" finds
// the snow table, while "Snow" gives null. The caller must not free the result.
const Landscape* findLandscape(std::string_view scene) {
    // Walks by reference because the address of the element is returned; a copy would be gone once
    // the loop ended.
    for (const Landscape& l : kLandscapes) {
        if (l.scene == scene) {
            return &l;
        }
    }
    return nullptr;
}

} // namespace hg::content
