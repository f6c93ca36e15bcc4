#pragma once
// A list of listeners a control calls, in the order they were added.
#include <functional>
#include <vector>

namespace spruce {

class UiEvent {
 public:
  void add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAll() { listeners_.clear(); }
  // Listeners may add or remove listeners; the change counts from the next call.
  void invoke() const {
    const auto listeners = listeners_;
    for (const auto& l : listeners) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace spruce
