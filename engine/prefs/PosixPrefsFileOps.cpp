#include "engine/prefs/PosixPrefsFileOps.h"

#include <fmt/format.h>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace hg::engine {

namespace {

[[noreturn]] void fail(int err, std::string_view what, const std::filesystem::path& p) {
    throw std::system_error(err, std::generic_category(), fmt::format("{} {}", what, p.string()));
}

int openRetrying(const std::filesystem::path& p, int flags, mode_t mode = 0) {
    int fd;
    do {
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

} // namespace

PosixPrefsFileOps::~PosixPrefsFileOps() {
    closePending();
}

void PosixPrefsFileOps::closePending() {
    if (pendingFd_ >= 0) {
        ::close(pendingFd_);
        pendingFd_ = -1;
        pendingPath_.clear();
    }
}

void PosixPrefsFileOps::createParent(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
}

void PosixPrefsFileOps::writeTemp(const std::filesystem::path& temp, std::string_view bytes) {
    closePending();
    const int fd = openRetrying(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        fail(errno, "cannot create", temp);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            fail(err, "cannot write", temp);
        }
        done += static_cast<std::size_t>(n);
    }
    pendingFd_ = fd;
    pendingPath_ = temp;
}

void PosixPrefsFileOps::flush(const std::filesystem::path& temp) {
    int fd = -1;
    if (pendingFd_ >= 0 && pendingPath_ == temp) {
        fd = pendingFd_;
        pendingFd_ = -1;
        pendingPath_.clear();
    } else {
        fd = openRetrying(temp, O_WRONLY);
        if (fd < 0) {
            fail(errno, "cannot open", temp);
        }
    }
    if (fsyncRetrying(fd) != 0) {
        const int err = errno;
        ::close(fd);
        fail(err, "cannot flush", temp);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        fail(errno, "cannot close", temp);
    }
}

void PosixPrefsFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail(errno, fmt::format("cannot rename {} to", from.string()), to);
    }
}

void PosixPrefsFileOps::syncDir(const std::filesystem::path& dir) {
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

void PosixPrefsFileOps::remove(const std::filesystem::path& path) {
    if (path == pendingPath_) {
        closePending();
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        fail(errno, "cannot remove", path);
    }
}

bool PosixPrefsFileOps::keepAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A hard link never replaces an existing file, so an earlier kept file cannot be overwritten.
    if (::link(from.c_str(), to.c_str()) == 0) {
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
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        return false;
    }
    rename(from, to);
    return true;
}

} // namespace hg::engine
