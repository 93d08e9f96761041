#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

class World;

// A load in progress: progress runs from 0 to 1 over several frames, then the new scene replaces the old one.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool IsDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int frames_ = 0;
};

struct SceneEntry {
    std::string name;
    std::function<void(World&)> build;
    // Work an asynchronous load does ahead of the switch without touching the running scene (making the
    // meshes, sounds and clips that the build then takes from their caches), one step per frame. With steps
    // the load's progress follows them; without, it follows a fixed count of frames.
    std::function<std::vector<std::function<void()>>()> prepare;
};

// The build list (name <-> index) and scene loads. A load takes effect at the end of the frame that asked for
// it (an asynchronous one some frames later): the objects of the running scene are destroyed, those kept with
// DontDestroyOnLoad stay, and the new scene is built.
class SceneManager {
public:
    static constexpr int kPersistentScene = -1;

    explicit SceneManager(World& w) : world_(w) {}

    void SetBuildList(std::vector<SceneEntry> list) { build_ = std::move(list); }
    int AddScene(std::string name, std::function<void(World&)> build);
    int SceneCount() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(std::string_view name) const; // -1 when not in the build
    const std::string& NameOf(int index) const;

    // False (and a log line) when the scene is not in the build.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Frames an asynchronous load of a scene without preparation steps takes before it switches.
    int asyncFrames = 8;

    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneIndex() const { return activeIndex_; }
    // Id stamped on the objects of the running scene; changes with every load.
    int ActiveSceneId() const { return activeId_; }
    bool LoadPending() const { return pending_.has_value(); }

    // Called by the world at the end of the frame.
    void EndOfFrame();

private:
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> op;
        std::vector<std::function<void()>> steps;
        std::size_t stepsDone = 0;
    };
    void PerformLoad(int index);

    World& world_;
    std::vector<SceneEntry> build_;
    std::optional<Pending> pending_;
    std::string activeName_;
    int activeIndex_ = -1;
    int activeId_ = 0;
};

// Static facade: SceneManager::LoadScene("MainMenu") in the game's words.
struct Scenes {
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const std::string& ActiveSceneName();
    static int ActiveSceneIndex();
};

} // namespace hg::engine
