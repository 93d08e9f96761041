#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hg::engine {

// A whole file's bytes; empty when it is missing or cannot be read to its end.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);

// Puts `bytes` in place of the file (its folder made if need be): written beside and renamed, so that a run
// stopped half-way leaves no half file behind. False when the file could not be written.
bool replaceFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace hg::engine
