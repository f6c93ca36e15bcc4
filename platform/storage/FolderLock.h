#pragma once
// Keeps a second copy of the game off a data folder that one is already using:
// two copies would overwrite each other's saves. The lock is an advisory lock
// on a file in the folder, so the system drops it when the holder ends, however
// it ends (a crash or a kill leaves nothing stale behind).
#include <filesystem>
#include <memory>
#include <string>

namespace spruce {

class FolderLock {
 public:
  static constexpr const char* fileName = "instance.lock";

  // Takes the folder's lock, or returns null with `error` saying why not: held by
  // another running copy (named by its process id when known), or a folder the
  // game cannot write to.
  static std::unique_ptr<FolderLock> acquire(const std::filesystem::path& folder, std::string& error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace spruce
