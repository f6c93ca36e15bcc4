#pragma once
// A node of the scene: name, tag, layer, active flag, transform, ordered
// children and components. Objects belong to a scene; Destroy takes effect at
// the end of the frame.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace spruce {

class Scene;

// The component as a T, or null. Searches for components by type run many
// times a frame (hover, ray filters, the bot), and a dynamic cast that fails
// walks the class tree comparing names; so whether a component class is a T
// is worked out once per pair of classes, by one dynamic cast, and read from
// a table by the class's number after that. Main thread only, like the rest
// of the object model.
template <class T>
T* componentAs(Component& c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return &c;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    enum Verdict : std::uint8_t { Unknown, Yes, No };
    static std::vector<Verdict> isA;
    const std::uint32_t n = c.classNumber();
    if (n >= isA.size()) isA.resize(n + 1, Unknown);
    if (isA[n] == Unknown) isA[n] = dynamic_cast<T*>(&c) ? Yes : No;
    return isA[n] == Yes ? static_cast<T*>(&c) : nullptr;
  } else {
    return dynamic_cast<T*>(&c);
  }
}
template <class T>
const T* componentAs(const Component& c) {
  return componentAs<T>(const_cast<Component&>(c));
}

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an active object in the active scene, or under `parent` (in the
  // parent's scene).
  static GameObject& create(std::string name, Transform* parent = nullptr);
  // The first active object with exactly this name among the loaded scenes.
  static GameObject* find(const std::string& name);
  // Every active object with this tag among the loaded scenes.
  static std::vector<GameObject*> findWithTag(const std::string& tag);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool isDestroyed() const { return destroyed_; }
  // Destroy was asked for this object or a parent; it goes at the end of the frame.
  bool destroyQueued() const;
  // Creation number, unique per process; creation order sorts by it.
  std::uint64_t serial() const { return serial_; }
  std::shared_ptr<GameObject> sharedFromThis() { return shared_from_this(); }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(*c); t && !c->isDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(*c); t && !c->isDestroyed()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Calls `hook` on every live behaviour of this object; the behaviours may
  // add or remove components while it runs.
  void sendToBehaviours(const std::function<void(Behaviour&)>& hook);

  // Deferred to the end of the frame; children go with their parent.
  static void destroy(GameObject& object);
  static void destroy(Component& component);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;
  struct Token {};

 public:
  GameObject(Token, std::string name, Scene& scene);

 private:
  void attach(std::shared_ptr<Component> component);
  void onParentChanged();
  void updateActiveInHierarchy();
  int rootIndex() const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  std::uint64_t serial_;
  Scene* scene_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace spruce
