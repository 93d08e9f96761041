/*
 * Keeps the lists of enabled cameras and lights, which those components join and leave through the
 * Enabled and Disabled calls, and resets the scene's settings. Queries filter the lists anew each
 * time and return raw pointers, so a result is a snapshot to use at once, not to keep.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <algorithm>

namespace hg::engine {

namespace {

template <class T> void addOnce(std::vector<Ref<T>>& list, T& item) {
    // Enabling the same object again keeps its single entry and its place in the order.
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.emplace_back(item);
    }
}

template <class T> void remove(std::vector<Ref<T>>& list, T& item) {
    // Drops dead entries as well, so a list never grows with destroyed objects.
    std::erase_if(list, [&](const Ref<T>& r) { return !r.Alive() || r == &item; });
}

template <class T> std::vector<T*> liveAndEnabled(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& r : list) {
        if (T* t = r.get(); t && t->IsActiveAndEnabled()) {
            out.push_back(t);
        }
    }
    return out;
}

} // namespace

void RenderScene::ResetSettings() {
    // Copies the defaults from a fresh instance, so they are written only in the header. A new
    // setting needs a line here too; the camera and light lists are left alone.
    RenderScene fresh;
    skybox = fresh.skybox;
    fog = fresh.fog;
    fogMode = fresh.fogMode;
    fogColor = fresh.fogColor;
    fogDensity = fresh.fogDensity;
    fogStartDistance = fresh.fogStartDistance;
    fogEndDistance = fresh.fogEndDistance;
    ambientLight = fresh.ambientLight;
    sun.Reset();
}

std::vector<Camera*> RenderScene::Cameras() const {
    auto out = liveAndEnabled(cameras_);
    // The sort must be stable to keep equal depths in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<Light*> RenderScene::Lights() const {
    return liveAndEnabled(lights_);
}

Light* RenderScene::ActiveSun() const {
    // A sun that is unset, destroyed or disabled falls through to the first enabled light.
    if (Light* s = sun.get(); s && s->IsActiveAndEnabled()) {
        return s;
    }
    auto all = Lights();
    return all.empty() ? nullptr : all.front();
}

void RenderScene::CameraEnabled(Camera& c) {
    addOnce(cameras_, c);
}
void RenderScene::CameraDisabled(Camera& c) {
    remove(cameras_, c);
}
void RenderScene::LightEnabled(Light& l) {
    addOnce(lights_, l);
}
void RenderScene::LightDisabled(Light& l) {
    remove(lights_, l);
}

} // namespace hg::engine
