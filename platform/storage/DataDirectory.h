#pragma once
// The folder that holds the player's files (preferences, saves). Chosen in this
// order: --data-dir, $SPRUCE_DATA_DIR, then the per-user folder of the desktop
// ($XDG_DATA_HOME/spruce, else ~/.local/share/spruce).
#include <filesystem>
#include <optional>
#include <string>

namespace spruce {

// Everything the choice depends on; an empty string means "not given".
struct DataDirectorySources {
  std::string overrideDir;    // --data-dir
  std::string spruceDataDir;  // $SPRUCE_DATA_DIR
  std::string xdgDataHome;    // $XDG_DATA_HOME
  std::string home;           // $HOME

  static DataDirectorySources fromEnvironment(std::string overrideDir);
};

struct DataDirectoryChoice {
  std::filesystem::path path;
  std::string source;  // what named it, for messages: "--data-dir", "SPRUCE_DATA_DIR", ...
};

// Picks the folder without touching the disk; nullopt when no source names one.
std::optional<DataDirectoryChoice> chooseDataDirectory(const DataDirectorySources& sources);

struct DataDirectory {
  std::filesystem::path path;  // empty when `error` is set
  std::string error;           // a message the caller can show the player

  bool ok() const { return error.empty(); }
};

// Chooses the folder and creates it, with its parents, if missing.
DataDirectory openDataDirectory(const DataDirectorySources& sources);

}  // namespace spruce
