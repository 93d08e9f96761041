// The preference file as the game reads it at start: any bytes give a store (defaults, or the entries that
// read well) and never a crash, and what the store holds is saved and read back unchanged.
#include "engine/prefs/Preferences.h"

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

using Entries = decltype(hg::engine::Preferences().entries());

bool same(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first || a[i].second.index() != b[i].second.index()) {
            return false;
        }
        if (const int* v = std::get_if<int>(&a[i].second)) {
            if (*v != std::get<int>(b[i].second)) {
                return false;
            }
        } else if (std::bit_cast<std::uint32_t>(std::get<float>(a[i].second)) !=
                   std::bit_cast<std::uint32_t>(std::get<float>(b[i].second))) {
            return false;
        }
    }
    return true;
}

// A folder of this process's own, emptied before every input (the reader moves damaged files aside) and
// removed when the run ends.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("hg-fuzz-prefs-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& folder() {
    static const Folder dir;
    return dir.path;
}

void quiet(const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    for (const auto& e : fs::directory_iterator(dir)) {
        fs::remove_all(e.path());
    }
    const fs::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Entries read;
    {
        hg::engine::Preferences prefs(quiet);
        prefs.Open(file);
        read = prefs.entries();
    }
    const fs::path copy = dir / "copy.json";
    {
        hg::engine::Preferences out(quiet);
        out.Open(copy);
        for (const auto& [key, value] : read) {
            if (const int* v = std::get_if<int>(&value)) {
                out.setInt(key, *v);
            } else {
                out.setFloat(key, std::get<float>(value));
            }
        }
        if (!out.save()) {
            std::fprintf(stderr, "the values read could not be saved\n");
            std::abort();
        }
    }
    hg::engine::Preferences again(quiet);
    again.Open(copy);
    if (!same(read, again.entries())) {
        std::fprintf(stderr, "saved and read back, the values differ\n");
        std::abort();
    }
    return 0;
}
