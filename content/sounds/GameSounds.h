#pragma once
// Every sound effect of the game, made by code: no sound files ship with it.
// A clip's samples are made the first time they are read (a device mixer
// makes them off the main thread), so a run without sound never makes them. Clips are named after the sound manager's clip fields
// ("NormalClick", "Vacume", ...); the ones played on loop channels repeat
// without a seam.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace spruce {

// A fresh clip for the sound manager field `fieldName`; null, with a warning
// logged, for a name the game has no sound for.
std::shared_ptr<AudioClip> synthesizeClip(const std::string& fieldName);
// The field names synthesizeClip knows, in the sound manager's order.
std::vector<std::string> synthesizedClipNames();

}  // namespace spruce
