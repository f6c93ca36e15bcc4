#pragma once
// Whole-file replacement that survives a crash or power loss at any instant: the
// target holds either its previous contents or the new ones, never a mix.
#include <filesystem>
#include <string>

namespace spruce {

// Writes `contents` to a temporary file beside `target`, flushes it to disk, renames
// it over `target` and flushes the directory. Returns an empty string on success,
// otherwise a message naming the file and the step that failed.
//
// The temporary's name carries this process's id, so two processes saving the same
// file never write into each other's temporary; temporaries that dead processes left
// beside `target` are removed on the way.
std::string replaceFileAtomically(const std::filesystem::path& target, const std::string& contents);

// Appends `text` to `file` (created if missing) in one write and waits until it is on
// the disk. Returns an empty string on success, otherwise what failed.
std::string appendSynced(const std::filesystem::path& file, const std::string& text);

}  // namespace spruce
