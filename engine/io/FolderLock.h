#pragma once
// One game per data folder: an exclusive advisory lock (flock) on a file in
// the folder, held for as long as the game uses it.
//
//   FolderLock lock;
//   std::string error;
//   if (lock.Acquire(dataDir, error) == FolderLock::Result::HeldElsewhere) ...
//
// Two copies of the game on one folder would each keep their own balance in
// memory and overwrite each other's commits; the lock makes the second one
// notice at once. The kernel drops the lock when the holding process ends,
// however it ends (kill -9 included), so it is never left stale. The file
// holds the holder's process id, for the message of the one refused.

#include <filesystem>
#include <string>

namespace bc {

class FolderLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    enum class Result {
        Acquired,      // held by this object now (or already)
        HeldElsewhere, // another open file (another process) holds it
        Unavailable,   // the lock file cannot be made or opened
    };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock on <dir>/instance.lock without waiting; on failure the
    // error says why (naming the holder's process id when it is known).
    Result Acquire(const std::filesystem::path& dir, std::string& error);
    void Release();
    [[nodiscard]] bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::filesystem::path dir_;
};

} // namespace bc
