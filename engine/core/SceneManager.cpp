/*
 * Holds the list of scenes that can be loaded and carries out one load at a time, at the end of a
 * frame. A request by name is turned into an index, checked against the list and stored in
 * pending_; nothing in the running scene changes yet. EndOfFrame then moves a stored asynchronous
 * load along, or performs the switch once it is ready. The switch unloads the old scene, gives the
 * manager its new index, name and id, and builds the new scene inside a build scope. The static
 * functions at the end forward to the manager of the current world.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

#include <algorithm>

namespace hg::engine {

int SceneManager::AddScene(std::string name, std::function<void(World&)> build) {
    build_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(build_.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// at() throws std::out_of_range for an index outside the list; a negative one becomes a huge
// size_t and throws as well.
const std::string& SceneManager::NameOf(int index) const {
    return build_.at(static_cast<size_t>(index)).name;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int i = BuildIndexOf(name);
    if (i < 0) {
        world_.log().Write(fmt::format("Scene '{}' couldn't be loaded because it is not in the build", name));
        return false;
    }
    return LoadScene(i);
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        world_.log().Write(fmt::format(
            "Scene with build index {} couldn't be loaded: the build has {} scenes", index, SceneCount()));
        return false;
    }
    // The null operation marks a plain load, which EndOfFrame performs the first time it sees it.
    // Assigning replaces a load that is still pending, so the last request wins.
    pending_ = Pending{index, nullptr, {}, 0};
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int i = BuildIndexOf(name);
    if (i < 0) {
        world_.log().Write(fmt::format("Scene '{}' couldn't be loaded because it is not in the build", name));
        return nullptr;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    if (index < 0 || index >= SceneCount()) {
        world_.log().Write(fmt::format(
            "Scene with build index {} couldn't be loaded: the build has {} scenes", index, SceneCount()));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_ = Pending{index, op, {}, 0};
    // prepare runs here, inside the request, and hands back the steps; the steps themselves wait
    // for EndOfFrame. An empty result falls back to counting frames.
    if (const auto& prepare = build_[static_cast<size_t>(index)].prepare) {
        pending_->steps = prepare();
    }
    return op;
}

void SceneManager::EndOfFrame() {
    if (!pending_) {
        return;
    }
    if (auto& op = pending_->op) {
        auto& steps = pending_->steps;
        if (!steps.empty()) {
            // One preparation step per frame; the switch, the last tenth, comes a frame after the last step.
            if (pending_->stepsDone < steps.size()) {
                // With three steps the progress reads 0.3, 0.6 and 0.9 after the first three
                // frames, and the fourth call goes on to the switch.
                steps[pending_->stepsDone++]();
                op->progress_ =
                    0.9f * static_cast<float>(pending_->stepsDone) / static_cast<float>(steps.size());
                return;
            }
        } else {
            // The bar moves over several frames; the last tenth is the switch itself.
            op->frames_ += 1;
            // Zero or a negative count becomes one frame. With 8, the fourth frame shows 0.45, and
            // the eighth reaches 0.9 and switches in the same call.
            const int frames = std::max(1, asyncFrames);
            op->progress_ =
                std::min(0.9f, 0.9f * static_cast<float>(op->frames_) / static_cast<float>(frames));
            if (op->frames_ < frames) {
                return;
            }
        }
    }
    // The request is taken out before the load runs, so that a load asked for while the new scene
    // is built is kept for the next frame instead of being wiped here.
    Pending p = std::move(*pending_);
    pending_.reset();
    PerformLoad(p.index);
    if (p.op) {
        p.op->progress_ = 1.0f;
        p.op->done_ = true;
    }
}

// The old objects go while the old index, name and id still stand. The new id has to be set before
// the build, because new root objects are stamped with it as they are created.
void SceneManager::PerformLoad(int index) {
    world_.UnloadScene();
    activeIndex_ = index;
    activeName_ = build_[static_cast<size_t>(index)].name;
    ++activeId_;
    World::BuildScope scope(world_);
    build_[static_cast<size_t>(index)].build(world_);
}

bool Scenes::LoadScene(std::string_view name) {
    return World::Current().scenes().LoadScene(name);
}
bool Scenes::LoadScene(int i) {
    return World::Current().scenes().LoadScene(i);
}
std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(std::string_view name) {
    return World::Current().scenes().LoadSceneAsync(name);
}
const std::string& Scenes::ActiveSceneName() {
    return World::Current().scenes().ActiveSceneName();
}
int Scenes::ActiveSceneIndex() {
    return World::Current().scenes().ActiveSceneIndex();
}

} // namespace hg::engine
