#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace hg::test {

// A path under the temporary folder that belongs to this test process alone: CTest runs the cases of one
// suite side by side, and two checkouts may run the same suite at once.
inline std::filesystem::path scratchPath(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
}

} // namespace hg::test
