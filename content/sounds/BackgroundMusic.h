#pragma once
// The calm tune under every screen: a few bars of soft chords, a plucked
// arpeggio and a mellow melody that loop without a seam. Made by code, like
// the sound effects, and like them only when its samples are first read.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace spruce {

std::shared_ptr<AudioClip> backgroundMusic();

}  // namespace spruce
