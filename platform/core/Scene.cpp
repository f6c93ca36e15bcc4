/*
 * Keeps two views of each scene's objects in step: an owning list and a by-name index of raw
 * pointers, both sorted by serial. Destroyed objects stay in both until compact() sweeps them out.
 * The manager's load calls build nothing here; they only check the request and record a build list
 * index in pending_.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace spruce {

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->isDestroyed() && !o->transform().parent()) out.push_back(o.get());
  return out;
}

const std::vector<GameObject*>& Scene::named(const std::string& name) const {
  // A shared empty list, so an unknown name can also return a reference. A list found in the index
  // changes with later adds, renames and compaction.
  static const std::vector<GameObject*> none;
  const auto it = byName_.find(name);
  return it == byName_.end() ? none : it->second;
}

void Scene::add(std::shared_ptr<GameObject> object) {
  object->scene_ = this;
  index(*object);
  // Keep creation order so hooks and searches see objects as they were made.
  auto at = std::upper_bound(objects_.begin(), objects_.end(), object->serial(),
                             [](std::uint64_t s, const auto& o) { return s < o->serial(); });
  // With serials 3 and 7 present, an arriving 5 lands between them.
  objects_.insert(at, std::move(object));
}

void Scene::remove(GameObject& object) {
  // Comes before the erase below, which may release the last owner of the object whose name is
  // read here.
  unindex(object, object.name());
  std::erase_if(objects_, [&](const auto& o) { return o.get() == &object; });
}

void Scene::compact() {
  if (!needsCompaction_) return;
  // One pass over each name's list: a level torn down can hold thousands of objects of one name.
  const auto gone = [](const GameObject* o) { return o->isDestroyed(); };
  // The name lists go first: their raw pointers are read here, and dropping objects_ may free the
  // targets.
  for (auto it = byName_.begin(); it != byName_.end();) {
    std::erase_if(it->second, gone);
    it = it->second.empty() ? byName_.erase(it) : std::next(it);
  }
  std::erase_if(objects_, [](const auto& o) { return o->isDestroyed(); });
  needsCompaction_ = false;
}

// The object must already carry its new name, since index() files it under name().
void Scene::rename(GameObject& object, const std::string& from) {
  unindex(object, from);
  index(object);
}

void Scene::index(GameObject& object) {
  std::vector<GameObject*>& same = byName_[object.name()];
  auto at = std::upper_bound(same.begin(), same.end(), object.serial(),
                             [](std::uint64_t s, const GameObject* o) { return s < o->serial(); });
  same.insert(at, &object);
}

void Scene::unindex(GameObject& object, const std::string& name) {
  const auto it = byName_.find(name);
  if (it == byName_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) byName_.erase(it);
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return false;
  // A later accepted request replaces one still pending; a refused one leaves it alone.
  pending_ = buildIndex;
  return true;
}

bool SceneManager::loadScene(const std::string& name) {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) {
      pending_ = static_cast<int>(i);
      return true;
    }
  return false;
}

void SceneManager::reloadActiveScene() { loadScene(active_->name()); }

}  // namespace spruce
