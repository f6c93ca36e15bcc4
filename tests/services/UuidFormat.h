#pragma once
// Checks the text form of a version-4 UUID without std::regex, whose headers trip
// GCC 12's uninitialised-use warning in the sanitizer build.
#include <cctype>
#include <string>

namespace spruce::test {

// "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx": lowercase hex, V one of 8, 9, a, b.
inline bool isVersion4Uuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (c == '-')) return false;
    if (!dash && !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) return false;
  }
  return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

}  // namespace spruce::test
