#pragma once
// A network event the game subscribes handlers to; every handler runs, in the
// order it was added.
#include <functional>
#include <vector>

namespace spruce::ads {

template <class... Args>
class AdEvent {
 public:
  void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void removeAll() { handlers_.clear(); }
  std::size_t handlerCount() const { return handlers_.size(); }
  // Handlers may subscribe or destroy the ad that raised the event; a copy keeps
  // the iteration safe.
  void raise(const Args&... args) const {
    const auto handlers = handlers_;
    for (const auto& h : handlers) h(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace spruce::ads
