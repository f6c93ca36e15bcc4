#pragma once
// The player's consent decision, kept in consent.json in the data directory so
// that the next run knows, before it asks the consent service again, whether
// ads may be requested. Without a folder the decision lasts for the run only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace spruce {
class BackgroundWriter;
}

namespace spruce::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus status);

struct ConsentRecord {
  ConsentStatus status = ConsentStatus::Unknown;
  bool accepted = false;  // the player's answer, when status is Obtained
  bool operator==(const ConsentRecord&) const = default;
};

// The text of consent.json for `record`, and back: the record, or nullopt with
// `problem` saying what is wrong with the text.
std::string formatConsentRecord(const ConsentRecord& record);
std::optional<ConsentRecord> parseConsentRecord(std::string_view text, std::string& problem);

class ConsentStore {
 public:
  static constexpr const char* fileName = "consent.json";

  ConsentStore() = default;
  // Reads the folder's consent.json; a missing file is no decision, a damaged
  // one is named in a warning and ignored.
  explicit ConsentStore(std::filesystem::path folder);

  const ConsentRecord& record() const { return record_; }
  // Handed to a background writer at once (no frame waits for the disk); a failed
  // write is logged and the record kept for the run.
  void save(const ConsentRecord& record);
  void clear();
  std::filesystem::path file() const;
  // Waits until the decision handed over last is on disk.
  void flush();

 private:
  void load();

  std::filesystem::path folder_;
  ConsentRecord record_;
  std::shared_ptr<BackgroundWriter> writer_;  // none without a folder
};

}  // namespace spruce::ads
