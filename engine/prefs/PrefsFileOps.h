#pragma once

#include <filesystem>
#include <string_view>

namespace hg::engine {

// The file-system steps a preference save is made of, one call each, so that a test can stop the sequence
// between any two of them. Each step throws (std::system_error or another std::exception) when it fails.
struct PrefsFileOps {
    virtual ~PrefsFileOps() = default;

    // Makes the folder and its missing parents; fine if it exists.
    virtual void CreateParent(const std::filesystem::path& dir) = 0;
    // Takes the advisory lock on `lockFile` (creating it) and holds it until unlock() or the end of these
    // ops. False when another process holds it.
    virtual bool Lock(const std::filesystem::path& lockFile) = 0;
    virtual void unlock() = 0;
    // Creates a new temporary file beside `target` under a name nobody else uses, never through a link nor
    // over anything already there, and writes all the bytes. Returns the temporary file's path.
    virtual std::filesystem::path WriteTemp(const std::filesystem::path& target, std::string_view bytes) = 0;
    // Pushes the temporary file's data to the disk.
    virtual void Flush(const std::filesystem::path& temp) = 0;
    // Atomically replaces `to` with `from`.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Pushes the folder's entries (the rename) to the disk.
    virtual void SyncDir(const std::filesystem::path& dir) = 0;
    // Removes a left-over temporary file; missing is fine.
    virtual void Remove(const std::filesystem::path& path) = 0;
    // Moves `from` to `to` unless `to` exists; returns false (and moves nothing) when it does.
    virtual bool KeepAside(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

} // namespace hg::engine
