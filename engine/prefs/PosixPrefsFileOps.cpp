/*
 * Carries out the file steps of a crash-proof save on POSIX: write a new temporary file beside the
 * target, flush it, rename it over the target, then sync the folder so that the rename itself
 * lasts. Keeping that order is up to the caller. WriteTemp() leaves its descriptor in pendingFd_
 * for Flush() to sync and close; Remove(), the next WriteTemp() or the destructor closes one left
 * over. Failures are thrown, while a lock held elsewhere or a name already taken is answered with
 * false.
 */
#include "engine/prefs/PosixPrefsFileOps.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hg::engine {

namespace {

// Takes the error as an argument because clean-up calls made before the throw may overwrite errno.
[[noreturn]] void fail(int err, std::string_view what, const std::filesystem::path& p) {
    throw std::system_error(err, std::generic_category(), fmt::format("{} {}", what, p.string()));
}

int openRetrying(const std::filesystem::path& p, int flags, mode_t mode = 0) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started later; an inherited copy would
        // hold the flock even after unlock().
        fd = ::open(p.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int fsyncRetrying(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

bool isRegular(int fd) {
    // Asks the open descriptor and not the path, so the answer is about the very file in use. A
    // failing fstat counts as not regular.
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// splitmix64: enough to keep two processes' temporary names apart.
std::uint64_t nextName(std::uint64_t& state) {
    // The state moves on by an odd constant and the mixing is reversible, so one object does not
    // repeat a number within 2^64 calls.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

PosixPrefsFileOps::PosixPrefsFileOps() {
    std::random_device rd;
    // Several sources are mixed so that two processes start apart even if random_device gave both
    // the same numbers.
    nameState_ = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ static_cast<std::uint64_t>(::getpid()) ^
                 static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

PosixPrefsFileOps::~PosixPrefsFileOps() {
    ClosePending();
    unlock();
}

void PosixPrefsFileOps::ClosePending() {
    // Closes the descriptor only; the temporary file stays on disk until it is renamed or removed.
    if (pendingFd_ >= 0) {
        ::close(pendingFd_);
        pendingFd_ = -1;
        pendingPath_.clear();
    }
}

void PosixPrefsFileOps::CreateParent(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
}

bool PosixPrefsFileOps::Lock(const std::filesystem::path& lockFile) {
    // A flock belongs to the open file, so a second one taken while the first is held would be
    // refused even within this process.
    unlock();
    // Read-only is enough for flock, so an existing lock file works in a folder that has become read-only.
    const int fd = openRetrying(lockFile, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        fail(errno, "cannot open the lock file", lockFile);
    }
    // O_NONBLOCK above lets the open return at once on a FIFO, which is then turned away here.
    if (!isRegular(fd)) {
        ::close(fd);
        throw std::runtime_error(fmt::format("the lock file {} is not a regular file", lockFile.string()));
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        // Another holder is an ordinary answer and not an error.
        if (err == EWOULDBLOCK) {
            return false;
        }
        fail(err, "cannot lock", lockFile);
    }
    lockFd_ = fd;
    return true;
}

void PosixPrefsFileOps::unlock() {
    if (lockFd_ >= 0) {
        ::close(lockFd_); // closing the only descriptor releases the flock
        lockFd_ = -1;
    }
}

std::filesystem::path PosixPrefsFileOps::WriteTemp(const std::filesystem::path& target,
                                                   std::string_view bytes) {
    ClosePending();
    // A fresh name each time, created exclusively: whatever sits at a name (a planted link, a FIFO, a folder)
    // is never opened, so it can neither redirect the write nor block the game.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = target;
        temp += fmt::format(".tmp-{:016x}", nextName(nameState_));
        fd = openRetrying(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        // Only a taken name is worth another try; a missing folder or permission throws at once.
        // After eight taken names the check below gives up with EEXIST.
        if (fd < 0 && errno != EEXIST) {
            fail(errno, "cannot create", temp);
        }
    }
    if (fd < 0) {
        fail(EEXIST, "cannot create", temp);
    }
    if (!isRegular(fd)) {
        ::close(fd);
        throw std::runtime_error(fmt::format("{} is not a regular file", temp.string()));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4096 of 5000 bytes go, done becomes 4096 and the next
        // turn writes the other 904. Empty input skips the loop and leaves an empty file.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved before close and unlink can change it. The half-written file is removed, as
            // the caller never learns its name from a return value.
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            fail(err, "cannot write", temp);
        }
        done += static_cast<std::size_t>(n);
    }
    pendingFd_ = fd;
    pendingPath_ = temp;
    return temp;
}

void PosixPrefsFileOps::Flush(const std::filesystem::path& temp) {
    int fd = -1;
    if (pendingFd_ >= 0 && pendingPath_ == temp) {
        fd = pendingFd_;
        // Ownership moves to the local fd before anything can throw, so ClosePending() cannot
        // close the same number again after it has come to mean another file.
        pendingFd_ = -1;
        pendingPath_.clear();
    } else {
        fd = openRetrying(temp, O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            fail(errno, "cannot open", temp);
        }
    }
    if (fsyncRetrying(fd) != 0) {
        const int err = errno;
        ::close(fd);
        fail(err, "cannot flush", temp);
    }
    // The data is already synced here, and on Linux the descriptor is gone even when close reports
    // EINTR, so that is neither an error nor a reason to repeat it.
    if (::close(fd) != 0 && errno != EINTR) {
        fail(errno, "cannot close", temp);
    }
}

void PosixPrefsFileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The rename replaces an existing target in one step: a reader finds the old file or the new
    // one, never a mix. Both names must be on one file system.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail(errno, fmt::format("cannot rename {} to", from.string()), to);
    }
}

void PosixPrefsFileOps::SyncDir(const std::filesystem::path& dir) {
    const int fd = openRetrying(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        fail(errno, "cannot open folder", dir);
    }
    // Some file systems cannot sync a folder (EINVAL); there is nothing more to do on those.
    if (fsyncRetrying(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        fail(err, "cannot flush folder", dir);
    }
    ::close(fd);
}

void PosixPrefsFileOps::Remove(const std::filesystem::path& path) {
    // Lets go of the descriptor too, or the unlinked file would keep its disk space until the next
    // write.
    if (path == pendingPath_) {
        ClosePending();
    }
    // A file already gone is the wanted result, so ENOENT passes.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        fail(errno, "cannot remove", path);
    }
}

bool PosixPrefsFileOps::KeepAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A hard link never replaces an existing file, so an earlier kept file cannot be overwritten.
    if (::link(from.c_str(), to.c_str()) == 0) {
        // Between the two calls the file has both names, so a crash there does not lose it.
        if (::unlink(from.c_str()) != 0) {
            fail(errno, "cannot remove", from);
        }
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    // File systems without hard links: check, then rename.
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link at `to` counts as taken. Other
    // link errors come this way too: with `from` missing and `to` free, Rename() throws.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        return false;
    }
    Rename(from, to);
    return true;
}

} // namespace hg::engine
