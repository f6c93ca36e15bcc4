#pragma once
// Whole-file replacement that survives a crash or power loss at any instant: the
// target holds either its previous contents or the new ones, never a mix.
#include <filesystem>
#include <string>

namespace spruce {

// Writes `contents` to a temporary file beside `target`, flushes it to disk, renames
// it over `target` and flushes the directory. Returns an empty string on success,
// otherwise a message naming the file and the step that failed.
std::string replaceFileAtomically(const std::filesystem::path& target, const std::string& contents);

}  // namespace spruce
