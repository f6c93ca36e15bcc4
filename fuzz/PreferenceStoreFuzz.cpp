// The preference store, through its file as the game uses it: the values a file
// loads, set into a fresh store, save a file that loads the same values without
// a warning. Files live in memory (/dev/shm when there is one) to keep runs fast.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/storage/PreferenceStore.h"

namespace {

std::filesystem::path scratchFolder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  const auto folder = base / ("spruce-prefs-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spruce;
  MemoryLogSink& log = fuzz::capturedLog();
  static const std::filesystem::path folder = scratchFolder();
  // Damaged files are moved aside: clear them out so the folder does not fill up.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry.path(), ec);

  const auto loaded = folder / "loaded.json";
  std::ofstream(loaded, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const PreferenceStore first(loaded);

  const auto saved = folder / "saved.json";
  {
    PreferenceStore copy(saved);
    for (const auto& [key, value] : first.values()) {
      if (const auto* i = std::get_if<std::int32_t>(&value))
        copy.setInt(key, *i);
      else
        copy.setFloat(key, std::get<float>(value));
    }
    copy.flush();
  }
  log.clear();
  const PreferenceStore again(saved);
  fuzz::checkNoLogLines("a saved file draws a warning");
  fuzz::check(again.values() == first.values(), "a saved file loads different values");
  log.clear();
  return 0;
}
