#pragma once

#include "engine/input/InputEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hg::app {

// A recorded run: how it was started (seed, build, scene, stage, platform, the preference values it started
// from), every input event applied with the frame it was applied in, and how it ended. A line-based text
// file:
//
//   hunting-ground replay 1
//   seed 1 / build main / scene Level1 / stage 1 / platform android / development 0
//   pref int 2 gun_Selected            (value, then the key: keys may hold blanks)
//   pref float 1.5 Sensitivity
//   event FRAME keydown|keyup KEY
//   event FRAME move|down|up X Y [BUTTON]
//   event FRAME touchbegan|touchmoved|touchended FINGER X Y
//   end FRAME EXIT_CODE
//   summary THE RUN'S SUMMARY LINE
//
// Keys, names and the summary are escaped ("\\", "\n", "\r", "\t", "\xHH", and "\&" for nothing before a
// leading blank or as an empty text), so that they read back exactly, whatever bytes they hold.
class ReplayFile {
public:
    struct Event {
        long frame = 0;
        engine::InputEvent event;
    };
    struct Pref {
        std::string key;
        bool isInt = true;
        int intValue = 0;
        float floatValue = 0;
    };

    unsigned long long seed = 1;
    std::string build = "main";
    std::string scene;
    int stage = 0;
    std::string platform = "android";
    bool development = false;
    std::vector<Pref> prefs;
    std::vector<Event> events;
    long endFrame = 0;
    int exitCode = 0;
    std::string summary;

    std::string Serialize() const;
    // nullopt with `error` set ("FILE:LINE: what") when the text is not a whole recording.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string_view origin,
                                           std::string& error);
    static std::optional<ReplayFile> load(const std::string& path, std::string& error);
    bool save(const std::string& path, std::string& error) const;
};

} // namespace hg::app
