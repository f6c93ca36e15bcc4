/*
 * Keeps the consent decision in memory and mirrors it to a small JSON file. The constructor reads
 * the file once; after that record_ is what counts, and save and clear change it first and then
 * hand the disk work to a background writer. A store without a folder has no writer, which is why
 * save and clear test folder_ before they use writer_.
 */
#include "platform/sdk/ads/ConsentStore.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"
#include "platform/storage/BackgroundWriter.h"

namespace spruce::ads {

namespace {
// One table serves both writing and parsing, so renaming an entry makes files that hold the old
// name unreadable.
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

std::string formatConsentRecord(const ConsentRecord& record) {
  const nlohmann::json doc{{"status", consentStatusName(record.status)}, {"accepted", record.accepted}};
  return doc.dump(2) + "\n";
}

std::optional<ConsentRecord> parseConsentRecord(std::string_view text, std::string& problem) {
  nlohmann::json root;
  if (const std::optional<JsonError> error = parseJson(text, root)) {
    problem = error->text();
    return std::nullopt;
  }
  // The type is tested before the value is taken; a missing or non-text status becomes text that
  // matches no name, instead of an exception.
  const auto status = root.is_object() && root.contains("status") && root["status"].is_string()
                          ? root["status"].get<std::string>()
                          : std::string();
  const bool acceptedOk = root.is_object() && root.contains("accepted") && root["accepted"].is_boolean();
  // Both fields must be good: a status of "required" with accepted 1 is refused, since 1 is not a
  // boolean.
  for (const auto& [s, name] : kNames)
    if (status == name && acceptedOk) return ConsentRecord{s, root["accepted"].get<bool>()};
  problem = "does not hold a consent decision ({\"status\": ..., \"accepted\": ...})";
  return std::nullopt;
}

void ConsentStore::load() {
  const auto path = file();
  if (path.empty()) return;
  const FileText stored = readRegularFile(path, kSettingsFileLimit);
  if (stored.missing()) return;
  std::string problem;
  // Either failure leaves record_ at its default, Unknown, and a filled problem is what triggers
  // the warning.
  if (!stored.ok())
    problem = "cannot be read (" + stored.error + ")";
  else if (const std::optional<ConsentRecord> record = parseConsentRecord(stored.text, problem))
    record_ = *record;
  if (!problem.empty()) logWarning("consent file ", path.string(), " ", problem, "; asking the player again");
}

void ConsentStore::save(const ConsentRecord& record) {
  // Memory changes first, so record() gives the new decision at once, even while the write is
  // pending.
  record_ = record;
  if (folder_.empty()) return;
  writer_->replace(file(), formatConsentRecord(record));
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
