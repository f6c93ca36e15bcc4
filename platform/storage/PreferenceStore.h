#pragma once
// The player's preferences: 32-bit integers and floats under string keys, kept in a
// human-readable JSON file, {"ints": {...}, "floats": {...}}.
//
// A key holds one type at a time: the last write decides it. A key never written,
// or read as the other type, reads 0 (or 0.0f).
//
// Every change is handed to a background writer before the setter returns, which
// replaces the file atomically within moments, so no frame waits for the disk and a
// crash leaves either the old or the new value. The store's destructor waits for the
// last save. A damaged file is
// moved aside with a warning and the store starts from defaults; keys of the wrong
// type are skipped with a warning. Nothing here throws or aborts on bad files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace spruce {

class PreferenceStore {
 public:
  static constexpr const char* fileName = "prefs.json";

  // Receives the warning of a save that failed, on the writer's thread; without one
  // it goes straight to the log.
  using Reporter = std::function<void(const std::string& warning)>;

  // Loads `file`; a missing file is an empty store.
  explicit PreferenceStore(std::filesystem::path file, Reporter report = {});
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int32_t getInt(const std::string& key) const;
  float getFloat(const std::string& key) const;
  bool hasKey(const std::string& key) const;
  // A failed save is logged; the value is still kept for this session.
  void setInt(const std::string& key, int32_t value);
  // `value` must be finite: JSON has no spelling for NaN or infinity.
  void setFloat(const std::string& key, float value);

  using Value = std::variant<int32_t, float>;
  // Every key and its value, as load and the setters left them.
  const std::map<std::string, Value>& values() const { return values_; }

  const std::filesystem::path& file() const { return file_; }
  // Waits until every change so far is on disk (or its failure reported).
  void flush();

 private:
  // The value under `key` if it holds a T, else zero.
  template <class T>
  T get(const std::string& key) const;
  void load();
  void loadText(const std::string& text);
  void moveAside(const std::string& reason);
  void set(const std::string& key, Value value);
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  std::unique_ptr<class BackgroundWriter> writer_;
};

}  // namespace spruce
