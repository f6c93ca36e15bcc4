#include "platform/sdk/ads/ConsentStore.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/BackgroundWriter.h"

namespace spruce::ads {

namespace {
constexpr std::pair<ConsentStatus, const char*> kNames[] = {{ConsentStatus::Unknown, "unknown"},
                                                            {ConsentStatus::NotRequired, "notRequired"},
                                                            {ConsentStatus::Required, "required"},
                                                            {ConsentStatus::Obtained, "obtained"}};
}  // namespace

const char* consentStatusName(ConsentStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "?";
}

ConsentStore::ConsentStore(std::filesystem::path folder) : folder_(std::move(folder)) {
  load();
  if (!folder_.empty())
    writer_ = std::make_shared<BackgroundWriter>(BackgroundWriter::warnOnMainThread("consent decision not saved: "));
}

std::filesystem::path ConsentStore::file() const {
  return folder_.empty() ? std::filesystem::path{} : folder_ / fileName;
}

void ConsentStore::load() {
  const auto path = file();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto root = nlohmann::json::parse(text, nullptr, false);
  const auto status = root.is_object() && root.contains("status") && root["status"].is_string()
                          ? root["status"].get<std::string>()
                          : std::string();
  const bool acceptedOk = root.is_object() && root.contains("accepted") && root["accepted"].is_boolean();
  for (const auto& [s, name] : kNames)
    if (status == name && acceptedOk) {
      record_ = {s, root["accepted"].get<bool>()};
      return;
    }
  logWarning("consent file ", path.string(),
             " does not hold a consent decision ({\"status\": ..., \"accepted\": ...}); asking the player again");
}

void ConsentStore::save(const ConsentRecord& record) {
  record_ = record;
  if (folder_.empty()) return;
  const nlohmann::json doc{{"status", consentStatusName(record.status)}, {"accepted", record.accepted}};
  writer_->replace(file(), doc.dump(2) + "\n");
}

void ConsentStore::flush() {
  if (writer_) writer_->flush();
}

void ConsentStore::clear() {
  record_ = {};
  if (folder_.empty()) return;
  writer_->remove(file());
}

}  // namespace spruce::ads
