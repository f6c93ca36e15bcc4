#include "platform/storage/PreferenceStore.h"

#include <cassert>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"
#include "platform/storage/BackgroundWriter.h"

namespace spruce {

namespace {

// Floats are written single precision, so 0.1f appears as "0.1" rather than
// 0.10000000149011612, and read back the same way: going through double would round
// a few values, such as 7.038531e-26, to the neighbouring float.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;
using nlohmann::json;

constexpr const char* intsSection = "ints";
constexpr const char* floatsSection = "floats";

std::optional<int32_t> readInt(const json& entry) {
  if (!entry.is_number_integer()) return std::nullopt;
  // Unsigned first: a value past INT64_MAX must not wrap into range.
  bool fits = entry.is_number_unsigned()
                  ? entry.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int32_t>::max())
                  : entry.get<std::int64_t>() >= std::numeric_limits<int32_t>::min() &&
                        entry.get<std::int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) return std::nullopt;
  return static_cast<int32_t>(entry.get<std::int64_t>());
}

// `exact` is the same entry read single precision, when the whole file could be.
std::optional<float> readFloat(const json& entry, const FloatJson* exact) {
  if (!entry.is_number()) return std::nullopt;
  if (exact) return exact->get<float>();
  // FLT_MAX plus half an ulp: a double this large rounds to infinity.
  constexpr double overflow = 0x1.ffffffp127;
  double wide = entry.get<double>();
  if (!(std::abs(wide) < overflow)) return std::nullopt;
  constexpr float largest = std::numeric_limits<float>::max();
  return std::abs(wide) <= largest ? static_cast<float>(wide) : std::copysign(largest, static_cast<float>(wide));
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A fresh name, so a second damaged file in the same second keeps the first one.
std::filesystem::path asideName(const std::filesystem::path& file) {
  std::string base = file.string() + ".corrupt-" + timestamp();
  std::filesystem::path candidate = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Reporter report) : file_(std::move(file)) {
  load();
  if (!report) report = [](const std::string& warning) { logWarning(warning); };
  writer_ = std::make_unique<BackgroundWriter>(
      [file = file_.string(), report = std::move(report)](const std::string& error) {
        report("preferences file " + file + " could not be saved (" + error + "); the change holds until the game closes");
      });
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::flush() { writer_->flush(); }

template <class T>
T PreferenceStore::get(const std::string& key) const {
  auto it = values_.find(key);
  const T* value = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  return value ? *value : T{};
}

int32_t PreferenceStore::getInt(const std::string& key) const { return get<int32_t>(key); }

float PreferenceStore::getFloat(const std::string& key) const { return get<float>(key); }

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::setInt(const std::string& key, int32_t value) { set(key, value); }

void PreferenceStore::setFloat(const std::string& key, float value) {
  assert(std::isfinite(value) && "preferences hold finite floats only");
  set(key, value);
}

void PreferenceStore::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  save();
}

void PreferenceStore::load() {
  // The large limit: a store this big is damaged, but it is the player's progress, so only refuse the absurd.
  const FileText file = readRegularFile(file_, kLargeFileLimit);
  if (file.missing()) return;
  if (file.ok())
    loadText(file.text);
  else
    moveAside(file.error);
}

void PreferenceStore::loadText(const std::string& text) {
  json root;
  if (const std::optional<JsonError> error = parseJson(text, root)) {
    moveAside(error->text());
    return;
  }
  if (!root.is_object()) {
    moveAside(std::string("the top level is ") + root.type_name() + ", not an object");
    return;
  }
  // Fails only when some number is beyond float range (a bad key, reported below);
  // then the other floats come from the double reading.
  FloatJson exact;
  parseJson(text, exact);
  const std::string where = "preferences file " + file_.string();
  for (const auto& [section, entries] : root.items()) {
    bool ints = section == intsSection;
    if (!ints && section != floatsSection) {
      logWarning(where, ": unknown section \"", section, "\" ignored");
      continue;
    }
    if (!entries.is_object()) {
      logWarning(where, ": section \"", section, "\" is ", entries.type_name(), ", not an object; skipped");
      continue;
    }
    for (const auto& [key, entry] : entries.items()) {
      std::optional<Value> value;
      if (ints) {
        if (std::optional<int32_t> i = readInt(entry)) value = *i;
      } else if (std::optional<float> f = readFloat(entry, exact.is_discarded() ? nullptr : &exact[section][key])) {
        value = *f;
      }
      if (!value) {
        logWarning(where, ": key \"", key, "\" in \"", section, "\" is not a ",
                   ints ? "32-bit integer" : "finite 32-bit float", "; skipped");
      } else if (values_.count(key) != 0) {
        logWarning(where, ": key \"", key, "\" is listed as both an int and a float; skipped");
        values_.erase(key);
      } else {
        values_.emplace(key, *value);
      }
    }
  }
}

void PreferenceStore::moveAside(const std::string& reason) {
  const std::string start = "preferences file " + file_.string() + " is unreadable (" + reason + "); ";
  std::filesystem::path aside = asideName(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec)
    logWarning(start, "could not move it aside to ", aside.string(), " (", ec.message(), "), starting from defaults");
  else
    logWarning(start, "moved aside to ", aside.string(), ", starting from defaults");
}

void PreferenceStore::save() const {
  FloatJson root = {{intsSection, FloatJson::object()}, {floatsSection, FloatJson::object()}};
  for (const auto& [key, value] : values_) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
      root[intsSection][key] = *i;
    else
      root[floatsSection][key] = std::get<float>(value);
  }
  // Replacing bad UTF-8 in a key beats throwing out of a setter mid-game.
  std::string text = root.dump(2, ' ', false, FloatJson::error_handler_t::replace) + "\n";
  writer_->replace(file_, std::move(text));
}

}  // namespace spruce
