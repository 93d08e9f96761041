/*
 * Wraps another PrefsFileOps and kills its own process after a chosen number of file steps, so
 * that a test can look at what a crash leaves on disk. Apart from unlock(), the overrides go
 * through step(), which runs the real operation and then has Counted() add it to done_.
 */
#include "engine/prefs/KillingPrefsFileOps.h"

#include <csignal>

#include <unistd.h>

namespace hg::engine {

KillingPrefsFileOps::KillingPrefsFileOps(std::shared_ptr<PrefsFileOps> real, long killAfter)
    : real_(std::move(real)), killAfter_(killAfter) {}

void KillingPrefsFileOps::Counted() {
    // With killAfter_ = 3, two steps return normally and the third takes effect but its caller
    // never hears of it. Counting starts at 1, so zero or less never kills.
    if (++done_ == killAfter_) {
        ::kill(::getpid(), SIGKILL);
    }
}

template <class F> auto KillingPrefsFileOps::step(F&& f) -> decltype(f()) {
    try {
        // A void result cannot be held in a variable while the step is counted, hence the two
        // branches.
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            Counted();
        } else {
            auto r = f();
            Counted();
            return r;
        }
    } catch (...) {
        // The throw skipped the count above, so the step is still counted just once.
        Counted();
        throw;
    }
}

void KillingPrefsFileOps::CreateParent(const std::filesystem::path& dir) {
    step([&] { real_->CreateParent(dir); });
}
bool KillingPrefsFileOps::Lock(const std::filesystem::path& lockFile) {
    return step([&] { return real_->Lock(lockFile); });
}
void KillingPrefsFileOps::unlock() {
    real_->unlock(); // not a step: the kernel lets go of the lock at the kill anyway
}
std::filesystem::path KillingPrefsFileOps::WriteTemp(const std::filesystem::path& target,
                                                     std::string_view bytes) {
    return step([&] { return real_->WriteTemp(target, bytes); });
}
void KillingPrefsFileOps::Flush(const std::filesystem::path& temp) {
    step([&] { real_->Flush(temp); });
}
void KillingPrefsFileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    step([&] { real_->Rename(from, to); });
}
void KillingPrefsFileOps::SyncDir(const std::filesystem::path& dir) {
    step([&] { real_->SyncDir(dir); });
}
void KillingPrefsFileOps::Remove(const std::filesystem::path& path) {
    step([&] { real_->Remove(path); });
}
bool KillingPrefsFileOps::KeepAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    return step([&] { return real_->KeepAside(from, to); });
}

} // namespace hg::engine
