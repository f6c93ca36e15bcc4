/*
 * Maps keys to names and back through one table indexed by the enum value. The table is built on
 * first use from the named keys and the runs of letters, digits and function keys, so each run
 * must stay contiguous in Key.
 */
#include "platform/input/Key.h"

#include <array>
#include <string>

namespace spruce {

namespace {
// Keys before the letters, in enum order.
constexpr const char* namedKeys[] = {"Escape", "Space", "Enter", "Backspace", "Tab", "Up", "Down", "Left", "Right"};
// Nine names must fill the indexes 0 to 8 below Key::A; a key added there without a name stops the
// build.
static_assert(std::size(namedKeys) == static_cast<std::size_t>(Key::A));

const std::array<std::string, keyCount>& names() {
  static const auto table = [] {
    std::array<std::string, keyCount> t;
    for (std::size_t i = 0; i < std::size(namedKeys); ++i) t[i] = namedKeys[i];
    auto at = [&t](Key first, int offset) -> std::string& {
      return t[static_cast<std::size_t>(static_cast<int>(first) + offset)];
    };
    for (int i = 0; i < 26; ++i) at(Key::A, i) = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) at(Key::Digit0, i) = std::string(1, static_cast<char>('0' + i));
    // Appended, not "F" + ...: gcc 12 misreads that prepend as an overlapping copy (-Wrestrict) in release builds.
    for (int i = 0; i < 12; ++i) at(Key::F1, i) = std::string("F").append(std::to_string(i + 1));
    return t;
  }();
  return table;
}
}  // namespace

// The view points into the static table, so it stays valid after the call.
std::string_view keyName(Key key) { return names()[static_cast<std::size_t>(key)]; }

std::optional<Key> parseKey(std::string_view name) {
  const auto& t = names();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace spruce
