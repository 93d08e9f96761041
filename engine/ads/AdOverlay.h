#pragma once

#include "engine/ads/AdPlacement.h"
#include "engine/core/Ref.h"

#include <string>

namespace hg::engine {

class Button;
class GameObject;
class Image;
class Text;
class World;

// What an ad looks like on screen: retained UI objects on a canvas of their own above everything else, kept
// across scene loads, with a clear "Ad" mark and a title. A full-screen ad covers the screen, takes the
// pointer and has a close button named "AdClose"; a rewarded video also has a progress bar and a countdown.
class AdOverlay {
public:
    static constexpr int kBannerOrder = 30000;
    static constexpr int kFullScreenOrder = 31000;

    AdOverlay() = default;
    static AdOverlay Banner(World& w, AdSize size, AdPosition position, const std::string& title);
    static AdOverlay FullScreen(World& w, const std::string& title, bool rewarded);

    void SetVisible(bool on);
    bool Visible() const;
    // Removes the objects at the end of the frame.
    void destroy();

    GameObject* Root() const;
    Button* CloseButton() const;
    Image* ProgressBar() const;
    Text* Countdown() const;
    Text* title() const;

private:
    Ref<GameObject> root_;
    Ref<Button> close_;
    Ref<Image> progress_;
    Ref<Text> countdown_;
    Ref<Text> title_;
};

} // namespace hg::engine
