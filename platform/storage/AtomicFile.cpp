#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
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

}  // namespace

std::string replaceFileAtomically(const std::filesystem::path& target, const std::string& contents) {
  // A fixed name (not mkstemp) so a temporary left by a crash is reused, not piled up.
  std::filesystem::path temp = target;
  temp += ".tmp";
  // errno is read before close/unlink can overwrite it.
  auto abandon = [&temp](const std::string& what, const std::filesystem::path& path) {
    std::string error = failure(what, path);
    ::unlink(temp.c_str());
    return error;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create", temp);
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
  if (dirFd < 0) return failure("cannot flush directory", dir);
  bool synced = ::fsync(dirFd) == 0;
  std::string error = synced ? std::string() : failure("cannot flush directory", dir);
  ::close(dirFd);
  return error;
}

}  // namespace spruce
