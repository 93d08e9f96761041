#pragma once

#include "engine/prefs/PrefsFileOps.h"

#include <memory>

namespace hg::engine {

// For the crash test only: passes every step on to the real file system and, right after the Nth step of
// this process has returned (or thrown), kills the process with SIGKILL, as a power cut or kill -9 would at
// that very moment. The app installs it when HG_PREFS_KILL_AFTER_STEP=N is set.
class KillingPrefsFileOps final : public PrefsFileOps {
public:
    KillingPrefsFileOps(std::shared_ptr<PrefsFileOps> real, long killAfter);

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
    // Runs one step and counts it, dying after the chosen one however it ended.
    template <class F> auto step(F&& f) -> decltype(f());
    void Counted();

    std::shared_ptr<PrefsFileOps> real_;
    long killAfter_;
    long done_ = 0;
};

} // namespace hg::engine
