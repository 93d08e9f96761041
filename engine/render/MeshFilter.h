#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace hg::engine {

// The mesh its object's MeshRenderer draws; meshes are shared by reference.
class MeshFilter final : public Component {
public:
    MeshRef mesh;
};

} // namespace hg::engine
