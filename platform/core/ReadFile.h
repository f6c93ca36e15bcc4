#pragma once
// The one way the game reads a file that someone other than the game may have
// written (settings, scripts, saved state): regular files only, opened without
// blocking (a FIFO or a device in its place must not hang start-up), and no
// more than a size limit, so a damaged or hostile file costs a message, never
// a crash, a hang or all of memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace spruce {

struct FileText {
  enum class Status { Ok, Missing, Unreadable };
  Status status = Status::Missing;
  std::string text;   // the contents, when Ok
  std::string error;  // why not, when Unreadable: "is a directory", "larger than 1 MiB", ...

  bool ok() const { return status == Status::Ok; }
  bool missing() const { return status == Status::Missing; }
};

// Sizes small settings files stay far below; scripts and queues get more room.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{1} << 20;
inline constexpr std::size_t kLargeFileLimit = std::size_t{64} << 20;

// Reads all of `file`. A path that does not exist is Missing; anything that is
// not a regular file, cannot be opened or read, or is over `limit` bytes is
// Unreadable with the reason.
FileText readRegularFile(const std::filesystem::path& file, std::size_t limit);

// "512 bytes", "64 KiB", "1 MiB": a limit as a player reads it.
std::string describeSize(std::size_t bytes);

}  // namespace spruce
