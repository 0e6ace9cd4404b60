/*
 * Writes the bytes to a temporary file beside the target, closes it, and only then renames it over
 * the target. Each failure after the open removes the temporary file and leaves the target
 * untouched.
 */
#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace bc {
namespace {

// Reads errno, so it has to be called before any other system call can overwrite it.
std::string Reason() {
    return std::error_code(errno, std::generic_category()).message();
}

// All of the bytes, through short writes and interrupted ones.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may accept fewer bytes than offered: if 4 of 10 are taken, the loop goes round
        // with the last 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + Reason();
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    // Captured before close, which may change errno. A close error is reported only if the writing
    // succeeded, so the first cause is kept.
    std::string writeError = written ? std::string() : Reason();
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && written) writeError = Reason();
    std::error_code ignored;
    if (!writeError.empty()) {
        error = "cannot write " + temp.string() + ": " + writeError;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

} // namespace bc
