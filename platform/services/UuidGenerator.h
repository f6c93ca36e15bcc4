#pragma once
// Random version-4 UUIDs. Seeded, the sequence repeats exactly, which headless runs
// need to produce the same files twice.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace spruce {

class UuidGenerator {
 public:
  // Without a seed the generator draws its state from std::random_device.
  explicit UuidGenerator(std::optional<uint64_t> seed);

  // "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx", lowercase, V one of 8, 9, a, b.
  std::string next();

 private:
  std::mt19937_64 engine_;
};

}  // namespace spruce
