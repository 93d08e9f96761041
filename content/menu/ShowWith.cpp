#include "content/menu/ShowWith.h"

#include "engine/core/GameObject.h"

namespace hg::content {

namespace {

void show(std::vector<engine::Ref<engine::GameObject>>& partners, bool on) {
    for (auto& p : partners) {
        // A partner may go first when the scene unloads.
        if (p.Alive()) {
            p->SetActive(on);
        }
    }
}

} // namespace

void ShowWith::OnEnable() {
    show(partners, true);
}

void ShowWith::OnDisable() {
    show(partners, false);
}

} // namespace hg::content
