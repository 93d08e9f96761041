#include "content/BuildList.h"

namespace hg::content {

std::vector<engine::SceneEntry> buildList(std::string_view build) {
    // The scenes join this list as their content is built.
    (void)build;
    return {};
}

} // namespace hg::content
