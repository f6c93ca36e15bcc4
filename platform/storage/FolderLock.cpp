/*
 * Claims a folder by holding a non-blocking exclusive flock on a file inside it for as long as the
 * FolderLock object lives. The file's existence means nothing; the lock on the open descriptor
 * decides. Its text is a process id that a refused copy reads for its message.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace spruce {

namespace {

// The process id the holder wrote into the file, or 0.
long holderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  // Parsing stops at the newline after the digits. An empty or non-numeric file leaves pid at 0,
  // and the message then omits the process.
  if (n > 0) std::from_chars(text, text + n, pid);
  return pid > 0 ? pid : 0;
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::acquire(const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path file = folder / fileName;
  // Opened without O_TRUNC because the lock is not held yet, and truncating would erase the
  // holder's id. O_CLOEXEC keeps programs started later from inheriting the descriptor and with it
  // the lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = "data folder " + folder.string() + " cannot be used: " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved first, since reading the holder and closing the file can both change errno.
    const int reason = errno;
    const long holder = reason == EWOULDBLOCK ? holderOf(fd) : 0;
    ::close(fd);
    if (reason != EWOULDBLOCK) {
      error = "data folder " + folder.string() + " cannot be locked: " + std::strerror(reason);
    } else {
      error = "data folder " + folder.string() + " is in use by another running copy of the game" +
              (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
              "; close it first, or give this one a folder of its own with --data-dir";
    }
    return nullptr;
  }
  // For the message a second copy shows; the lock itself does not depend on it.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first so a shorter id leaves no remains: "99" written over "12345" would otherwise
  // leave "45" on a second line.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    error = "data folder " + folder.string() + " cannot be used: " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// Closing the descriptor releases the lock; the file itself stays for the next run.
FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace spruce
