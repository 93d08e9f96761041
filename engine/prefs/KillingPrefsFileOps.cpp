#include "engine/prefs/KillingPrefsFileOps.h"

#include <csignal>

#include <unistd.h>

namespace hg::engine {

KillingPrefsFileOps::KillingPrefsFileOps(std::shared_ptr<PrefsFileOps> real, long killAfter)
    : real_(std::move(real)), killAfter_(killAfter) {}

void KillingPrefsFileOps::counted() {
    if (++done_ == killAfter_) {
        ::kill(::getpid(), SIGKILL);
    }
}

template <class F> auto KillingPrefsFileOps::step(F&& f) -> decltype(f()) {
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            counted();
        } else {
            auto r = f();
            counted();
            return r;
        }
    } catch (...) {
        counted();
        throw;
    }
}

void KillingPrefsFileOps::createParent(const std::filesystem::path& dir) {
    step([&] { real_->createParent(dir); });
}
bool KillingPrefsFileOps::lock(const std::filesystem::path& lockFile) {
    return step([&] { return real_->lock(lockFile); });
}
void KillingPrefsFileOps::unlock() {
    real_->unlock(); // not a step: the kernel lets go of the lock at the kill anyway
}
std::filesystem::path KillingPrefsFileOps::writeTemp(const std::filesystem::path& target,
                                                     std::string_view bytes) {
    return step([&] { return real_->writeTemp(target, bytes); });
}
void KillingPrefsFileOps::flush(const std::filesystem::path& temp) {
    step([&] { real_->flush(temp); });
}
void KillingPrefsFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    step([&] { real_->rename(from, to); });
}
void KillingPrefsFileOps::syncDir(const std::filesystem::path& dir) {
    step([&] { real_->syncDir(dir); });
}
void KillingPrefsFileOps::remove(const std::filesystem::path& path) {
    step([&] { real_->remove(path); });
}
bool KillingPrefsFileOps::keepAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    return step([&] { return real_->keepAside(from, to); });
}

} // namespace hg::engine
