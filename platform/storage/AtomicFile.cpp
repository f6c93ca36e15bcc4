/*
 * Writes files so that success is reported only after the data has been synced. Replacement goes
 * through a temporary in the target's own folder, because rename cannot cross file systems, and it
 * starts by sweeping temporaries left by ended processes. Appending works on the file directly, so
 * a failed append can leave part of its text behind. Both return an empty string or a message
 * built from errno, which therefore has to be read before another system call changes it.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace spruce {

namespace {

std::string failure(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    // write() may take fewer bytes than asked or be interrupted by a signal, so the loop carries
    // on from the first unwritten byte. Of 10 bytes with 4 taken, the next round offers the last
    // 6.
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// "<target>.<pid>.tmp"
std::filesystem::path temporaryFor(const std::filesystem::path& target, pid_t pid) {
  std::string name = target.filename().string();
  name.append(".").append(std::to_string(pid)).append(".tmp");
  return target.parent_path() / name;
}

// Removes "<target>.<pid>.tmp" files whose process is gone, and the "<target>.tmp" an
// older build left; a live process's temporary is its own business.
void removeStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".";
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The 4 is the length of ".tmp". For target "save", "save.123.tmp" passes and yields the
    // middle "123", while "save.tmp" is too short and is left to the legacy step below.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (middle.empty() || middle.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(middle.c_str(), nullptr, 10);
    if (pid == ::getpid()) continue;
    // Signal 0 delivers nothing and merely asks whether the process exists. A failure other than
    // ESRCH, such as EPERM for another user's process, means it may be alive, so its file stays.
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
    if (pid > 0 && errno != ESRCH) continue;
    ::unlink(it->path().c_str());
  }
  std::filesystem::path legacy = target;
  legacy += ".tmp";
  ::unlink(legacy.c_str());
}

}  // namespace

std::string replaceFileAtomically(const std::filesystem::path& target, const std::string& contents) {
  removeStaleTemporaries(target);
  const std::filesystem::path temp = temporaryFor(target, ::getpid());
  // errno is read before close/unlink can overwrite it.
  auto abandon = [&temp](const std::string& what, const std::filesystem::path& path) {
    std::string error = failure(what, path);
    ::unlink(temp.c_str());
    return error;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create", temp);
  // The data must be on disk before the rename. Otherwise a power loss could leave the new name
  // pointing at contents that were never written.
  if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
    std::string error = abandon("cannot write", temp);
    ::close(fd);
    return error;
  }
  if (::close(fd) != 0) return abandon("cannot write", temp);
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace", target);
  // The rename itself lives in the directory; until the directory is flushed a power
  // loss could bring back the old name.
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened, so an error from here on means the new contents are in place
  // but might not survive a power loss.
  if (dirFd < 0) return failure("cannot flush directory", dir);
  bool synced = ::fsync(dirFd) == 0;
  std::string error = synced ? std::string() : failure("cannot flush directory", dir);
  ::close(dirFd);
  return error;
}

std::string appendSynced(const std::filesystem::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot open", file);
  std::string error;
  if (!writeAll(fd, text))
    error = failure("cannot write", file);
  else if (::fdatasync(fd) != 0)
    error = failure("cannot sync", file);
  ::close(fd);
  return error;
}

}  // namespace spruce
