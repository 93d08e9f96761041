#pragma once

namespace hg::engine {

// How fog thickens with distance: linear between a start and an end distance, or exponential in the density.
enum class FogMode { Linear, Exponential, ExponentialSquared };

} // namespace hg::engine
