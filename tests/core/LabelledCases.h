#pragma once
// Tables of cases name each case by its label in failure messages.
#include <concepts>
#include <ostream>

namespace spruce::test {
namespace {

template <class Case>
  requires requires(const Case& c) {
    { c.label } -> std::convertible_to<const char*>;
  }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.label;
}

}  // namespace
}  // namespace spruce::test
