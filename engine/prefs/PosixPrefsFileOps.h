#pragma once

#include "engine/prefs/PrefsFileOps.h"

#include <cstdint>

namespace hg::engine {

// The real file system through POSIX calls: write, fsync, rename, fsync of the folder; flock for the lock.
class PosixPrefsFileOps final : public PrefsFileOps {
public:
    PosixPrefsFileOps();
    PosixPrefsFileOps(const PosixPrefsFileOps&) = delete;
    PosixPrefsFileOps& operator=(const PosixPrefsFileOps&) = delete;
    ~PosixPrefsFileOps() override;

    void CreateParent(const std::filesystem::path& dir) override;
    bool Lock(const std::filesystem::path& lockFile) override;
    void unlock() override;
    std::filesystem::path WriteTemp(const std::filesystem::path& target, std::string_view bytes) override;
    void Flush(const std::filesystem::path& temp) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void SyncDir(const std::filesystem::path& dir) override;
    void Remove(const std::filesystem::path& path) override;
    bool KeepAside(const std::filesystem::path& from, const std::filesystem::path& to) override;

private:
    void ClosePending();

    // The temporary file stays open from writeTemp to flush, so that fsync sees any write-back error
    // on the same descriptor that wrote the data.
    int pendingFd_ = -1;
    std::filesystem::path pendingPath_;
    int lockFd_ = -1;
    std::uint64_t nameState_; // for the temporary files' names
};

} // namespace hg::engine
