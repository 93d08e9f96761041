#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace hg::content {

// The drawn icons kept in a file of the user's cache folder between runs, so that start-up does not draw them
// again. The file is named after a key of what the icons are drawn from, so changed icons find no old file;
// a file whose bytes do not check out is refused (and logged), never shown.
class IconCache {
public:
    // Every icon's coverage, one byte a pixel, the icons one after the other.
    using Planes = std::vector<std::uint8_t>;

    IconCache(std::filesystem::path folder, std::uint64_t key, std::size_t planeBytes);

    const std::filesystem::path& path() const { return path_; }
    // The kept planes; nothing when there is no file, or when it is damaged or another key's.
    std::optional<Planes> Read() const;
    // Written beside and renamed, so that a run stopped half-way leaves no half file behind.
    bool Write(const Planes& planes) const;

    static std::vector<std::uint8_t> Encode(std::uint64_t key, const Planes& planes);
    static std::optional<Planes> Decode(const std::vector<std::uint8_t>& bytes, std::uint64_t key,
                                        std::size_t planeBytes);

private:
    std::filesystem::path path_;
    std::uint64_t key_;
    std::size_t planeBytes_;
};

} // namespace hg::content
