#include "engine/io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace bc {
namespace {

std::string SystemError(int code) {
    return std::strerror(code);
}

// The process id the holder wrote, as text; empty when it cannot be read.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid;
}

} // namespace

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    if (fd_ >= 0 && dir == dir_) return Result::Acquired;
    Release();
    const std::filesystem::path file = dir / FILE_NAME;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + SystemError(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = "another copy of the game is using " + dir.string() +
                    (holder.empty() ? std::string() : " (process " + holder + ")");
            close(fd);
            return Result::HeldElsewhere;
        }
        error = "cannot lock " + file.string() + ": " + SystemError(code);
        close(fd);
        return Result::Unavailable;
    }
    // Only for the message of a copy that is refused: a failed write costs
    // nothing but the process id in that message.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    dir_ = dir;
    return Result::Acquired;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    close(fd_); // closing the last descriptor of the file releases the lock
    fd_ = -1;
    dir_.clear();
}

} // namespace bc
