/*
 * Turns the command line and environment into one usable folder. fromEnvironment() gathers the
 * candidates, chooseDataDirectory() takes the first acceptable one, and openDataDirectory()
 * creates it or returns a message. A failure to create the chosen folder is final: no lower-ranked
 * source is tried.
 */
#include "platform/storage/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace spruce {

namespace {
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv returns null for an unset variable, which must not reach a std::string; unset and empty
  // thus count the same.
  return value ? value : "";
}
}  // namespace

DataDirectorySources DataDirectorySources::fromEnvironment(std::string overrideDir) {
  return {std::move(overrideDir), environment("SPRUCE_DATA_DIR"), environment("XDG_DATA_HOME"),
          environment("HOME")};
}

// With XDG_DATA_HOME "data" and HOME "/home/player", the relative value is passed over and the
// result is "/home/player/.local/share/spruce".
std::optional<DataDirectoryChoice> chooseDataDirectory(const DataDirectorySources& sources) {
  if (!sources.overrideDir.empty()) return DataDirectoryChoice{sources.overrideDir, "--data-dir"};
  if (!sources.spruceDataDir.empty()) return DataDirectoryChoice{sources.spruceDataDir, "SPRUCE_DATA_DIR"};
  // The desktop's rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!sources.xdgDataHome.empty() && std::filesystem::path(sources.xdgDataHome).is_absolute())
    return DataDirectoryChoice{std::filesystem::path(sources.xdgDataHome) / "spruce", "XDG_DATA_HOME"};
  if (!sources.home.empty())
    return DataDirectoryChoice{std::filesystem::path(sources.home) / ".local" / "share" / "spruce", "HOME"};
  return std::nullopt;
}

DataDirectory openDataDirectory(const DataDirectorySources& sources) {
  std::optional<DataDirectoryChoice> choice = chooseDataDirectory(sources);
  if (!choice) return {{}, "no data directory: HOME is not set; pass --data-dir DIR or set SPRUCE_DATA_DIR"};
  std::error_code ec;
  std::filesystem::create_directories(choice->path, ec);
  // Catches a path that exists as something other than a folder. The second !ec keeps the error
  // from is_directory itself, if it failed, instead of overwriting it.
  if (!ec && !std::filesystem::is_directory(choice->path, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    return {{}, "data directory " + choice->path.string() + " (from " + choice->source +
                    ") cannot be created: " + ec.message()};
  return {choice->path, {}};
}

}  // namespace spruce
