#pragma once

namespace hg::engine {

// How a navigation mesh is cut from the scene's geometry: the size of the agents it is made for and the
// resolution of the voxels it is built on. Lengths in world units, the slope in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // The highest step an agent walks up.
    float agentClimb = 0.6f;
    float agentSlope = 45.0f;
    // Voxel size across and up; smaller is finer and slower to build.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
};

} // namespace hg::engine
