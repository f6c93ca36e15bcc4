/*
 * Turns the text of a settings file into an AdsConfig and back again. Parsing starts from the
 * built-in defaults and overwrites a setting only when the file holds a usable value for it, so
 * one bad entry costs a warning and nothing else. One SettingsReader is passed through the reading
 * functions and carries the path of keys being read, from which its warnings get their dotted name
 * and line. The writing side uses the same keys and the same format flags as the reading side, so
 * a setting added to one has to be added to the other.
 */
#include "platform/sdk/ads/AdsConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"

namespace spruce::ads {

using nlohmann::json;

namespace {

// Sets only the two values that differ between the full-screen formats; the rest, such as an
// autoClose of 1 second, comes from the initializers in FormatBehaviour.
FormatBehaviour fullScreen(double countdown, bool skippable) {
  FormatBehaviour b;
  b.countdown = countdown;
  b.skippable = skippable;
  return b;
}

// Reads settings from a parsed file, warning about each one it cannot use. Lines
// are found by looking for each key of a setting's path in order in the text,
// which names the right line as long as keys are not repeated before it.
class SettingsReader {
 public:
  // Keeps references to both strings, so they must outlive the reader.
  SettingsReader(const std::string& text, const std::string& file) : text_(text), file_(file) {}

  // The key stays on the path while `read` runs, so a warning raised inside names the whole way
  // down, such as 'consent.latency'. An absent key is no problem and leaves the defaults without a
  // word.
  void object(const json& parent, const std::string& key, const std::function<void(const json&)>& read) {
    if (!parent.contains(key)) return;
    const json& value = parent.at(key);
    path_.push_back(key);
    if (value.is_object())
      read(value);
    else
      warn("must be an object of settings; keeping its defaults");
    path_.pop_back();
  }

  // Both bounds are inclusive. `out` is written only after the value passes, so the warning can
  // still print the default that is being kept.
  void number(const json& parent, const std::string& key, double& out, double lo, double hi) {
    withValue(parent, key, [&](const json& v) {
      if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) {
        out = v.get<double>();
        return;
      }
      warn(describe("must be a number from ", lo, " to ", hi, "; keeping ", out));
    });
  }
  // Goes through a double so that the range check and the warning are shared. When the value is
  // refused, `d` still holds the old float exactly and the cast gives it back unchanged.
  void number(const json& parent, const std::string& key, float& out, double lo, double hi) {
    double d = out;
    number(parent, key, d, lo, hi);
    out = static_cast<float>(d);
  }
  // Accepts only numbers the parser stored as integers: 3.0 is refused although it is whole, and
  // so is a number too large for 64 bits, which the parser stores as floating point.
  template <class Int>
  void integer(const json& parent, const std::string& key, Int& out, Int lo, Int hi) {
    withValue(parent, key, [&](const json& v) {
      if (v.is_number_integer()) {
        // Signed and unsigned values are compared in one wider type. A seed of -1 therefore stays
        // -1 and fails the lower bound of 0, where a conversion to unsigned would have wrapped it
        // to a huge number.
        const auto i = v.is_number_unsigned() ? static_cast<long double>(v.get<uint64_t>())
                                              : static_cast<long double>(v.get<int64_t>());
        if (i >= static_cast<long double>(lo) && i <= static_cast<long double>(hi)) {
          out = v.is_number_unsigned() ? static_cast<Int>(v.get<uint64_t>()) : static_cast<Int>(v.get<int64_t>());
          return;
        }
      }
      warn(describe("must be a whole number from ", lo, " to ", hi, "; keeping ", out));
    });
  }
  void flag(const json& parent, const std::string& key, bool& out) {
    withValue(parent, key, [&](const json& v) {
      if (v.is_boolean())
        out = v.get<bool>();
      else
        warn(describe("must be true or false; keeping ", out ? "true" : "false"));
    });
  }
  void text(const json& parent, const std::string& key, std::string& out) {
    withValue(parent, key, [&](const json& v) {
      if (v.is_string())
        out = v.get<std::string>();
      else
        warn("must be a text; keeping \"" + out + "\"");
    });
  }
  // The match is exact, including upper and lower case. A text that matches no name and a value
  // that is not a text both fall through to the same warning, which lists the allowed names.
  template <class E>
  void choice(const json& parent, const std::string& key, E& out, const std::vector<std::pair<const char*, E>>& names) {
    withValue(parent, key, [&](const json& v) {
      if (v.is_string())
        for (const auto& [name, value] : names)
          if (v.get<std::string>() == name) {
            out = value;
            return;
          }
      std::string allowed;
      for (const auto& [name, value] : names) allowed += std::string(allowed.empty() ? "" : ", ") + "\"" + name + "\"";
      warn("must be one of " + allowed + "; keeping its default");
    });
  }

  // Warns about keys that name no setting, so that a misspelt one is not lost quietly.
  void onlyKnown(const json& object, const std::vector<std::string>& known) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      // The unknown key joins the path just for the warning, so that the message and the line
      // search point at the key itself and not at the object around it.
      path_.push_back(key);
      warn("is not a setting; ignored");
      path_.pop_back();
    }
  }

  // Reports on whatever the path holds at the moment, so the key in question must already be
  // pushed. The line is left out when the search cannot find it.
  void warn(const std::string& what) const {
    std::string dotted;
    for (const auto& p : path_) dotted += (dotted.empty() ? "" : ".") + p;
    const int line = lineOfPath();
    if (line > 0)
      logWarning("ads config ", file_, " line ", line, ": '", dotted, "' ", what);
    else
      logWarning("ads config ", file_, ": '", dotted, "' ", what);
  }

 private:
  // Common frame of the single-value readers: does nothing for an absent key, and otherwise keeps
  // the key on the path while `read` checks the value and perhaps warns.
  template <class F>
  void withValue(const json& parent, const std::string& key, F read) {
    if (!parent.contains(key)) return;
    path_.push_back(key);
    read(parent.at(key));
    path_.pop_back();
  }

  // Joins its arguments with the stream's default formatting, so large floating-point bounds
  // appear in short form: 1e9 reads as 1e+09.
  template <class... Args>
  static std::string describe(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }

  int lineOfPath() const {
    std::size_t at = 0;
    for (const auto& key : path_) {
      // Dumping the key adds its quotes and escapes, so latency does not match inside
      // "initLatency". A key that the file spells with other escapes is not found, which gives 0.
      const std::size_t found = text_.find(json(key).dump(), at);
      if (found == std::string::npos) return 0;
      at = found + 1;
    }
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(at - 1), '\n'));
  }

  const std::string& text_;
  const std::string& file_;
  // Keys from the root down to the value being read; every push is matched by a pop once that
  // value is done.
  std::vector<std::string> path_;
};

// The flags decide which settings exist for this format: a countdown under "banner" is not read
// and is reported as unknown. `placement` only makes the key "rewarded" acceptable here, since the
// caller has already read it.
void readFormat(SettingsReader& r, const json& o, FormatBehaviour& f, bool fullScreenFormat, bool rewarded,
                bool placement = false) {
  r.number(o, "fillRate", f.fillRate, 0.0, 1.0);
  r.integer(o, "fillEvery", f.fillEvery, 0, 1000000);
  r.number(o, "latency", f.latency, 0.0, 3600.0);
  r.flag(o, "answers", f.answers);
  r.text(o, "noFillError", f.noFillError);
  r.text(o, "loadError", f.loadError);
  r.text(o, "showError", f.showError);
  // The type is spelled out because the int literal 0 and the 64-bit bound would otherwise lead to
  // conflicting deductions.
  r.integer<int64_t>(o, "paidMicros", f.paidMicros, 0, INT64_MAX);
  r.text(o, "currency", f.currency);
  r.flag(o, "responseInfo", f.responseInfo);
  if (fullScreenFormat) {
    r.number(o, "countdown", f.countdown, 0.0, 3600.0);
    r.flag(o, "skippable", f.skippable);
    r.number(o, "autoClose", f.autoClose, -1.0, 3600.0);
  }
  if (rewarded) {
    r.text(o, "rewardType", f.rewardType);
    r.number(o, "rewardAmount", f.rewardAmount, 0.0, 1e9);
  }
  // This list has to match the reads above under the same flags. A setting that is read but not
  // listed would take effect and still be reported as ignored.
  std::vector<std::string> known{"fillRate",  "fillEvery", "latency",    "answers",  "noFillError",
                                 "loadError", "showError", "paidMicros", "currency", "responseInfo"};
  if (fullScreenFormat) known.insert(known.end(), {"countdown", "skippable", "autoClose"});
  if (rewarded) known.insert(known.end(), {"rewardType", "rewardAmount"});
  if (placement) known.push_back("rewarded");
  r.onlyKnown(o, known);
}

void readConsent(SettingsReader& r, const json& o, ConsentBehaviour& c) {
  r.choice<Region>(o, "region", c.region, {{"eea", Region::EEA}, {"other", Region::Other}});
  r.text(o, "deviceHashedId", c.deviceHashedId);
  r.number(o, "latency", c.latency, 0.0, 3600.0);
  r.flag(o, "formAvailable", c.formAvailable);
  r.text(o, "updateError", c.updateError);
  r.text(o, "formLoadError", c.formLoadError);
  r.text(o, "formShowError", c.formShowError);
  r.choice<ConsentAnswer>(
      o, "answer", c.answer,
      {{"accept", ConsentAnswer::Accept}, {"decline", ConsentAnswer::Decline}, {"none", ConsentAnswer::None}});
  r.number(o, "answerDelay", c.answerDelay, 0.0, 3600.0);
  r.onlyKnown(o, {"region", "deviceHashedId", "latency", "formAvailable", "updateError", "formLoadError",
                  "formShowError", "answer", "answerDelay"});
}

void readSecondary(SettingsReader& r, const json& o, SecondaryBehaviour& s) {
  r.flag(o, "supported", s.supported);
  r.number(o, "initLatency", s.initLatency, 0.0, 3600.0);
  r.text(o, "initError", s.initError);
  r.object(o, "placements", [&](const json& placements) {
    for (const auto& item : placements.items()) {
      const std::string& name = item.key();
      r.object(placements, name, [&](const json& p) {
        // Looks the placement up or creates it, so a built-in one is adjusted in place while a new
        // name starts from the PlacementBehaviour defaults. Built-in placements the file does not
        // mention stay.
        PlacementBehaviour& placement = s.placements[name];
        // Has to come before readFormat, which takes the flag by value: with "rewarded" true, a
        // "rewardAmount" in the same object is read; without it, that key is reported as unknown.
        r.flag(p, "rewarded", placement.rewarded);
        readFormat(r, p, placement.behaviour, true, placement.rewarded, true);
      });
    }
  });
  r.onlyKnown(o, {"supported", "initLatency", "initError", "placements"});
}

// Writes just the settings that readFormat accepts for the same flags, so reading the result back
// raises no warning about unknown keys.
json formatJson(const FormatBehaviour& f, bool fullScreenFormat, bool rewarded) {
  json o = {{"fillRate", f.fillRate},     {"fillEvery", f.fillEvery}, {"latency", f.latency},
            {"answers", f.answers},       {"noFillError", f.noFillError}, {"loadError", f.loadError},
            {"showError", f.showError},   {"paidMicros", f.paidMicros}, {"currency", f.currency},
            {"responseInfo", f.responseInfo}};
  if (fullScreenFormat) {
    o["countdown"] = f.countdown;
    o["skippable"] = f.skippable;
    o["autoClose"] = f.autoClose;
  }
  if (rewarded) {
    o["rewardType"] = f.rewardType;
    o["rewardAmount"] = f.rewardAmount;
  }
  return o;
}

// The names must be the ones readConsent accepts for "answer".
const char* answerName(ConsentAnswer a) {
  switch (a) {
    case ConsentAnswer::Accept: return "accept";
    case ConsentAnswer::Decline: return "decline";
    case ConsentAnswer::None: return "none";
  }
  return "none";
}

}  // namespace

std::string formatAdsConfig(const AdsConfig& c) {
  // Starts as an explicit object because a plain json value is null: with no placements it would
  // be written as null, which the reader refuses as not being an object.
  json placements = json::object();
  for (const auto& [name, p] : c.secondary.placements) {
    json o = formatJson(p.behaviour, true, p.rewarded);
    o["rewarded"] = p.rewarded;
    placements[name] = o;
  }
  const ConsentBehaviour& consent = c.consent;
  const json root = {
      {"seed", c.seed},
      {"offline", c.offline},
      {"initLatency", c.initLatency},
      {"screen", {{"width", c.screen.width}, {"height", c.screen.height}, {"density", c.screen.density}}},
      {"banner", formatJson(c.banner, false, false)},
      {"interstitial", formatJson(c.interstitial, true, false)},
      {"rewarded", formatJson(c.rewarded, true, true)},
      {"appOpen", formatJson(c.appOpen, true, false)},
      {"consent",
       {{"region", consent.region == Region::EEA ? "eea" : "other"},
        {"deviceHashedId", consent.deviceHashedId},
        {"latency", consent.latency},
        {"formAvailable", consent.formAvailable},
        {"updateError", consent.updateError},
        {"formLoadError", consent.formLoadError},
        {"formShowError", consent.formShowError},
        {"answer", answerName(consent.answer)},
        {"answerDelay", consent.answerDelay}}},
      {"secondary",
       {{"supported", c.secondary.supported},
        {"initLatency", c.secondary.initLatency},
        {"initError", c.secondary.initError},
        {"placements", placements}}},
  };
  return root.dump(2) + "\n";
}

// The banner needs no entry here, as the FormatBehaviour initializers already suit it. These
// values are also what a settings file is laid over.
AdsConfig::AdsConfig()
    : interstitial(fullScreen(5.0, false)), rewarded(fullScreen(10.0, true)), appOpen(fullScreen(3.0, true)) {
  // Skipping is the other way round from the primary network: here the interstitial can be closed
  // early and the rewarded ad cannot.
  PlacementBehaviour interstitialPlacement{false, fullScreen(5.0, true)};
  PlacementBehaviour rewardedPlacement{true, fullScreen(10.0, false)};
  secondary.placements = {{"Interstitial_Android", interstitialPlacement}, {"Rewarded_Android", rewardedPlacement}};
}

FormatBehaviour& AdsConfig::format(AdFormat f) {
  // The cast to const selects the other overload; without it this function would call itself
  // forever. Removing const from the result is allowed because this object is not const.
  return const_cast<FormatBehaviour&>(static_cast<const AdsConfig&>(*this).format(f));
}

const FormatBehaviour& AdsConfig::format(AdFormat f) const {
  switch (f) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
  }
  // Reached only by a value outside the enum, since every listed format returns above.
  return banner;
}

AdsConfig parseAdsConfig(const std::string& text, const std::string& fileName) {
  AdsConfig config;
  json root;
  // A syntax error ends the parse before any setting is applied, so a half-readable file never
  // yields a mixture of its values and the defaults.
  if (const std::optional<JsonError> error = parseJson(text, root)) {
    logWarning("ads config ", fileName, " ", error->text(), "; using the default settings");
    return config;
  }
  if (!root.is_object()) {
    logWarning("ads config ", fileName, " line 1: must hold a JSON object of settings; using the default settings");
    return config;
  }
  SettingsReader r(text, fileName);
  r.integer<uint64_t>(root, "seed", config.seed, 0, UINT64_MAX);
  r.flag(root, "offline", config.offline);
  r.number(root, "initLatency", config.initLatency, 0.0, 3600.0);
  r.object(root, "screen", [&](const json& o) {
    r.number(o, "width", config.screen.width, 1.0, 100000.0);
    r.number(o, "height", config.screen.height, 1.0, 100000.0);
    r.number(o, "density", config.screen.density, 0.1, 10.0);
    r.onlyKnown(o, {"width", "height", "density"});
  });
  r.object(root, "banner", [&](const json& o) { readFormat(r, o, config.banner, false, false); });
  r.object(root, "interstitial", [&](const json& o) { readFormat(r, o, config.interstitial, true, false); });
  r.object(root, "rewarded", [&](const json& o) { readFormat(r, o, config.rewarded, true, true); });
  r.object(root, "appOpen", [&](const json& o) { readFormat(r, o, config.appOpen, true, false); });
  r.object(root, "consent", [&](const json& o) { readConsent(r, o, config.consent); });
  r.object(root, "secondary", [&](const json& o) { readSecondary(r, o, config.secondary); });
  // Sections are checked by their own readers; this covers just the top level, and a new section
  // must be added here as well.
  r.onlyKnown(root, {"seed", "offline", "initLatency", "screen", "banner", "interstitial", "rewarded", "appOpen",
                     "consent", "secondary"});
  return config;
}

AdsConfig loadAdsConfig(const std::filesystem::path& file) {
  const FileText settings = readRegularFile(file, kSettingsFileLimit);
  // Tested before the general failure, so that an absent file is logged as information and not as
  // a warning: running without one is normal.
  if (settings.missing()) {
    logInfo("ads config ", file.string(), " not found; using the default test settings");
    return AdsConfig{};
  }
  if (!settings.ok()) {
    logWarning("ads config ", file.string(), " cannot be read (", settings.error, "); using the default settings");
    return AdsConfig{};
  }
  return parseAdsConfig(settings.text, file.string());
}

}  // namespace spruce::ads
