/*
 * Draws two 64-bit numbers per id from one engine, overwrites the version and variant bits, and
 * prints the rest as hex. Each call advances the engine, so a seeded sequence depends on how many
 * ids were drawn before.
 */
#include "platform/services/UuidGenerator.h"

#include <array>
#include <cstdio>

namespace spruce {

namespace {
std::mt19937_64 makeEngine(std::optional<uint64_t> seed) {
  if (seed) return std::mt19937_64(*seed);
  // One 64-bit seed would leave most of the engine's state predictable.
  std::random_device device;
  std::array<std::random_device::result_type, 8> entropy;
  for (auto& word : entropy) word = device();
  std::seed_seq sequence(entropy.begin(), entropy.end());
  return std::mt19937_64(sequence);
}
}  // namespace

UuidGenerator::UuidGenerator(std::optional<uint64_t> seed) : engine_(makeEngine(seed)) {}

std::string UuidGenerator::next() {
  uint64_t high = engine_();
  uint64_t low = engine_();
  // A third group of abcd becomes 4bcd. Below, only the top two bits of `low` change, so a leading
  // f becomes b.
  high = (high & ~uint64_t(0xf000)) | 0x4000;                       // version 4
  low = (low & ~(uint64_t(0xc) << 60)) | (uint64_t(0x8) << 60);     // variant 10xx
  // 32 hex digits, 4 hyphens and the terminating null.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32),
                unsigned((high >> 16) & 0xffff), unsigned(high & 0xffff), unsigned(low >> 48),
                static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

}  // namespace spruce
