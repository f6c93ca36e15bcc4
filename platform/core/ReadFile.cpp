/*
 * Opens a path once, checks what was opened and reads it to the end, reporting a failed step as a
 * FileText status with a reason. The type and size are taken from the descriptor, not the path, so
 * the file checked is the file read even if the path is replaced meanwhile.
 */
#include "platform/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace spruce {

namespace {

FileText unreadable(std::string why) { return {FileText::Status::Unreadable, {}, std::move(why)}; }

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  return "is not a regular file";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string describeSize(std::size_t bytes) {
  // Only exact multiples are shortened: 65536 gives "64 KiB", but 1536 stays "1536 bytes".
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileText readRegularFile(const std::filesystem::path& file, std::size_t limit) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (d.fd < 0) {
    // A default FileText has the status Missing; other open errors are Unreadable.
    if (errno == ENOENT) return {};
    return unreadable(std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(d.fd, &info) != 0) return unreadable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return unreadable(kindOf(info.st_mode));
  const std::string tooLarge = "is larger than " + describeSize(limit);
  if (static_cast<unsigned long long>(info.st_size) > limit) return unreadable(tooLarge);
  FileText out{FileText::Status::Ok, {}, {}};
  out.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
    // A read may return less than the buffer holds, so only zero marks the end.
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so it is tried again.
      if (errno == EINTR) continue;
      return unreadable(std::strerror(errno));
    }
    // The file may grow while it is read.
    if (out.text.size() + static_cast<std::size_t>(n) > limit) return unreadable(tooLarge);
    out.text.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace spruce
