#pragma once
// A scene owns its objects. The scene manager keeps the build list and
// replaces the active scene at the end of the frame in which a load was asked.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace spruce {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Root objects, in creation order.
  std::vector<GameObject*> roots() const;
  // Every object of the scene, in creation order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  // The objects of the scene with this name, in creation order; destroyed ones stay until the end of the frame.
  // Searches by name run every frame (the bot's, the game's own), so they must not walk every object.
  const std::vector<GameObject*>& named(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  void add(std::shared_ptr<GameObject> object);
  void remove(GameObject& object);
  void compact();
  void rename(GameObject& object, const std::string& from);
  void index(GameObject& object);
  void unindex(GameObject& object, const std::string& name);

  std::string name_;
  int buildIndex_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  bool needsCompaction_ = false;
};

struct SceneEntry {
  std::string name;
  // Creates the scene's objects. Their wake and enable hooks run after it
  // returns, in creation order, so builders can set fields first.
  std::function<void(Scene&)> build;
};

class SceneManager {
 public:
  void setBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  // Both load in single mode at the end of the frame; false for an unknown scene.
  bool loadScene(int buildIndex);
  bool loadScene(const std::string& name);
  void reloadActiveScene();
  bool loadPending() const { return pending_.has_value(); }

  Scene& activeScene() { return *active_; }
  // The scene of objects marked to survive loads.
  Scene& persistentScene() { return persistent_; }
  // Both scenes, persistent last, for searches.
  std::vector<Scene*> loadedScenes() { return {active_.get(), &persistent_}; }
  // Called after every load, with the new scene.
  void onSceneLoaded(std::function<void(Scene&)> listener) { loaded_.push_back(std::move(listener)); }

 private:
  friend class Engine;
  std::vector<SceneEntry> buildList_;
  std::unique_ptr<Scene> active_ = std::make_unique<Scene>("Empty", -1);
  Scene persistent_{"Persistent", -1};
  std::optional<int> pending_;
  std::vector<std::function<void(Scene&)>> loaded_;
};

}  // namespace spruce
