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

    void createParent(const std::filesystem::path& dir) override;
    bool lock(const std::filesystem::path& lockFile) override;
    void unlock() override;
    std::filesystem::path writeTemp(const std::filesystem::path& target, std::string_view bytes) override;
    void flush(const std::filesystem::path& temp) override;
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void syncDir(const std::filesystem::path& dir) override;
    void remove(const std::filesystem::path& path) override;
    bool keepAside(const std::filesystem::path& from, const std::filesystem::path& to) override;

private:
    // Runs one step and counts it, dying after the chosen one however it ended.
    template <class F> auto step(F&& f) -> decltype(f());
    void counted();

    std::shared_ptr<PrefsFileOps> real_;
    long killAfter_;
    long done_ = 0;
};

} // namespace hg::engine
