#pragma once
// A count of changes to the UI values the draw list is laid out from that
// the scene's own counters do not see: a RectTransform's placement, a
// canvas's sort order and scaling, whether a graphic catches the pointer, and
// which canvases are live. Bumped in any engine, like Transform::changeCount.
namespace spruce {

class UiChanges {
 public:
  static unsigned long count() { return count_; }
  static void note() { ++count_; }

  // Assigns `value` to `field`, noting a change when it differs.
  template <class T>
  static void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    note();
  }

 private:
  static inline unsigned long count_ = 0;
};

}  // namespace spruce
