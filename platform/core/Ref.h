#pragma once
// Weak handles between objects and components. A handle reads empty once its
// target is destroyed, even if something else still keeps the memory alive
// (a class-wide shared instance, say), so a stale reference is detected and
// never used.
//
// Objects live and die on the main thread, so reading a handle there needs no
// lock of the shared count (two atomic read-modify-writes, which tweens and
// hooks would pay for every handle every frame): while the count is not zero
// the target cannot go away before the caller is done with it.
#include <memory>

namespace spruce {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      ptr_ = std::static_pointer_cast<T>(target->sharedFromThis());
      raw_ = target;
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.get()) {}

  T* get() const {
    if (!raw_ || ptr_.expired() || raw_->isDestroyed()) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    ptr_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // the target, read only while ptr_ says it is alive
};

}  // namespace spruce
