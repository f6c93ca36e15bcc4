#pragma once
// Weak handles between objects and components. A handle reads empty once its
// target is destroyed, even if something else still keeps the memory alive
// (a class-wide shared instance, say), so a stale reference is detected and
// never used.
#include <memory>

namespace spruce {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->sharedFromThis());
  }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  T* get() const {
    if (auto locked = ptr_.lock(); locked && !locked->isDestroyed()) return locked.get();
    return nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace spruce
