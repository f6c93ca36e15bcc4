/*
 * Turns the argument list into Options by looking up each name in one of two tables: flags, which
 * take no value, and valued options, whose handler checks the text, stores it and returns an error
 * or an empty string. parseCommandLine reads from left to right and stops at the first error.
 * Rules about combinations run only after the whole list is read, so the order of options does not
 * affect them. The usage text is written by hand apart from the tables, so a new option has to be
 * added in both places.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace spruce {

namespace {

// "http://host..." or "https://host...", the scheme in any case: the only ways an
// upload can ever succeed.
bool isHttpUrl(const std::string& v) {
  std::string lower = v.substr(0, 8);
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::size_t rest = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
  return rest != 0 && v.size() > rest && v[rest] != '/';
}

// Accepts only text that is one finite number from start to end. stod throws on text without a
// number or out of range, which becomes false here; it stops quietly at the "s" of "5s", which the
// length check catches, and it accepts "inf" and "nan", which isfinite rejects. `out` may already
// be changed when this returns false, so callers parse into a local first.
bool parseDouble(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Stricter than parseDouble: from_chars takes no leading space or plus sign, and empty or
// overflowing text sets ec. "12a" is refused because parsing ends before the text does.
bool parseLong(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first lowercase x, so "1280x720x2" fails on its second half, "720x2". `w` and `h`
// are written only once both numbers have passed, which lets the caller hand in the option fields
// directly and keep their old values on failure.
bool parseScreen(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long lw = 0, lh = 0;
  if (!parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh)) return false;
  // Checked while still long, so the casts to int below cannot lose anything.
  if (lw < 64 || lh < 64 || lw > 16384 || lh > 16384) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

// "0,4,7": level indices, each once.
std::string parseLevelList(const std::string& text, std::vector<int>& out) {
  // A second --levels replaces the first list instead of adding to it.
  out.clear();
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = text.find(',', begin);
    const std::string item = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    long level = 0;
    // An empty item is not a number, so "", "4," and "0,,4" are all refused. The upper bound only
    // keeps the cast to int in range; whether a level exists is checked in app/Game.cpp, against
    // the level titles.
    if (!parseLong(item, level) || level < 0 || level > 9999)
      return "--levels needs level indices (0, 1, ...) separated by commas, got '" + text + "'";
    // Compares numbers, not spelling: "4,04" counts as naming level 4 twice.
    if (std::find(out.begin(), out.end(), level) != out.end())
      return "--levels names level " + item + " twice";
    out.push_back(static_cast<int>(level));
    if (comma == std::string::npos) return "";
    begin = comma + 1;
  }
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  // A reference into the result, so handlers write straight into what is returned. After an error
  // the options hold whatever was read up to that point.
  Options& o = r.options;
  using Flag = std::function<void()>;
  using Valued = std::function<std::string(const std::string&)>;  // returns an error or ""
  const std::map<std::string, Flag> flags = {
      {"--headless", [&] { o.headless = true; }}, {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},             {"--version", [&] { o.version = true; }},
      {"--offline", [&] { o.offline = true; }},   {"--editor", [&] { o.editor = true; }},
      {"--render", [&] { o.render = true; }},     {"--fullscreen", [&] { o.fullscreen = true; }},
      {"--overlay", [&] { o.overlay = true; }},   {"--no-mouse-touch", [&] { o.mouseTouch = false; }},
      {"--autoplay", [&] { o.autoplay = true; }}, {"--frame-stats", [&] { o.frameStats = true; }},
      {"--gles", [&] { o.gles = true; }},
  };
  // Giving one of these again overwrites the earlier value, except for --at, which adds a time
  // with each use.
  const std::map<std::string, Valued> valued = {
      {"--levels", [&](const std::string& v) { return parseLevelList(v, o.autoplayLevels); }},
      {"--level-timeout",
       [&](const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s <= 0)
           return std::string("--level-timeout needs a number of seconds > 0, got '") + v + "'";
         o.levelTimeout = s;
         return std::string();
       }},
      {"--seconds",
       [&](const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s < 0) return std::string("--seconds needs a number of seconds >= 0, got '") + v + "'";
         o.seconds = s;
         return std::string();
       }},
      {"--frames",
       [&](const std::string& v) {
         long n = 0;
         if (!parseLong(v, n) || n < 0) return std::string("--frames needs a whole number >= 0, got '") + v + "'";
         o.frames = n;
         return std::string();
       }},
      {"--input", [&](const std::string& v) { o.inputFile = v; return std::string(); }},
      {"--record", [&](const std::string& v) { o.recordFile = v; return std::string(); }},
      {"--trace", [&](const std::string& v) { o.traceFile = v; return std::string(); }},
      {"--log-file", [&](const std::string& v) { o.logFile = v; return std::string(); }},
      {"--ads-config", [&](const std::string& v) { o.adsConfig = v; return std::string(); }},
      {"--analytics-url",
       [&](const std::string& v) {
         if (!isHttpUrl(v)) return std::string("--analytics-url needs an http:// or https:// URL, got '") + v + "'";
         o.analyticsUrl = v;
         return std::string();
       }},
      {"--remote-config", [&](const std::string& v) { o.remoteConfigUrl = v; return std::string(); }},
      {"--data-dir",
       [&](const std::string& v) {
         // An empty name would quietly fall back to the default folder.
         if (v.empty()) return std::string("--data-dir needs a folder, got ''");
         o.dataDir = v;
         return std::string();
       }},
      {"--screen",
       [&](const std::string& v) {
         if (!parseScreen(v, o.screenWidth, o.screenHeight))
           return std::string("--screen needs WIDTHxHEIGHT between 64 and 16384, got '") + v + "'";
         return std::string();
       }},
      {"--log-level",
       [&](const std::string& v) {
         if (!parseLogLevel(v, o.logLevel))
           return std::string("--log-level needs info, warning or error, got '") + v + "'";
         return std::string();
       }},
      {"--font", [&](const std::string& v) { o.fontPath = v; return std::string(); }},
      {"--screenshot", [&](const std::string& v) { o.screenshotFile = v; return std::string(); }},
      {"--at",
       [&](const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s < 0) return std::string("--at needs a number of seconds >= 0, got '") + v + "'";
         // Times are compared as parsed numbers, so "2" and "2.0" clash even though their texts,
         // kept for the file names, differ.
         for (const auto& shot : o.screenshotTimes)
           if (shot.seconds == s) return std::string("--at ") + v + " is given twice";
         o.screenshotTimes.push_back({s, v});
         return std::string();
       }},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    // Splits "--name=value" at the first equals sign, so the value may contain more of them:
    // "--data-dir=a=b" gives "a=b". Short options are not split, which leaves "-h=1" to fail as
    // unknown.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (auto f = flags.find(arg); f != flags.end()) {
      if (hasValue) {
        r.error = arg + " takes no value";
        return r;
      }
      f->second();
      continue;
    }
    auto v = valued.find(arg);
    if (v == valued.end()) {
      // Quotes the argument as typed, since `arg` has lost any "=value" part by now.
      r.error = "unknown option '" + args[i] + "'";
      return r;
    }
    if (!hasValue) {
      // "--input=" counts as having a value, an empty one, and does not reach for the next
      // argument.
      if (i + 1 >= args.size()) {
        r.error = arg + " needs a value";
        return r;
      }
      // Takes the next argument whatever it looks like and steps past it: "--input --headless"
      // reads a file named "--headless" and does not set the flag.
      value = args[++i];
    }
    if (std::string e = v->second(value); !e.empty()) {
      r.error = e;
      return r;
    }
  }
  // Only the first broken rule is reported. The optionals are tested for presence, not value, so
  // "--frames 0" still conflicts with --seconds. These rules apply with --help and --version too.
  if (o.seconds && o.frames) r.error = "give --seconds or --frames, not both";
  else if (!o.autoplay && !o.autoplayLevels.empty()) r.error = "--levels goes with --autoplay";
  else if (!o.autoplay && o.levelTimeout) r.error = "--level-timeout goes with --autoplay";
  else if (!o.screenshotTimes.empty() && o.screenshotFile.empty()) r.error = "--at needs --screenshot";
  else if (o.render && !o.headless) r.error = "--render goes with --headless; a window always renders";
  else if (o.headless && !o.screenshotFile.empty() && !o.render) r.error = "--screenshot with --headless needs --render";
  else if (o.headless && o.frameStats && !o.render) r.error = "--frame-stats with --headless needs --render";
  else if (o.headless && o.fullscreen) r.error = "--fullscreen needs a window; leave out --headless";
  else if (o.headless && o.gles && !o.render) r.error = "--gles with --headless needs --render";
  return r;
}

// A raw string, printed exactly as laid out here. The defaults it quotes, such as 1280x720, are
// plain text and have to be changed along with the values in Options.
std::string usageText() {
  return R"(usage: spruce [options]

  --headless          run without a window or sound, at fixed 1/60 s frames
  --render            with --headless: draw every frame offscreen (for screenshots)
  --seconds S         stop after S seconds of game time
  --frames N          stop after N frames
  --input FILE        play scripted input events (JSON Lines)
  --record FILE       record the input events of this run (JSON Lines)
  --trace FILE        write log lines and service calls as JSON Lines
  --log-file FILE     also append the log to FILE
  --ads-config FILE   read the ad networks' settings from FILE
                      (default: ads.json in the data folder)
  --analytics-url URL post analytics events to URL (default: keep them queued)
  --remote-config URL fetch remote switches from URL
                      (default: remote_config.json in the data folder)
  --data-dir DIR      keep preferences and other files in DIR
                      (default: $SPRUCE_DATA_DIR, else the per-user data folder)
  --screen WxH        screen size in pixels (default 1280x720); the window's size
  --fullscreen        fill the screen
  --gles              draw through OpenGL ES 3.0, as on phones (default: desktop
                      OpenGL 3.3 where the driver offers it, else OpenGL ES)
  --no-mouse-touch    the mouse is the pointer only, not touch 0 as well
  --font PATH         draw text with this TrueType font
                      (default /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  --overlay           show frame rate, scene, level and time scale (F3 toggles)
  --frame-stats       when the run ends, print each scene's frame times (median,
                      99th percentile, slowest), drawing included, and read
                      them against trivial frames drawn after the run
  --screenshot FILE   save a rendered frame as PNG: when the run ends, or at
                      each --at; F12 in a window saves one to the data folder
  --at S              take the screenshot at S seconds of the run's clock; with
                      several, FILE.png becomes FILE-S.png for each
  --offline           act as if there were no network
  --editor            act as an editor build
  --log-level LEVEL   info, warning or error (default info)
  --autoplay          let the bot play the game through input events and print
                      what it completed; with --input, keep the score of the
                      recorded play instead; exits 1 if a level was not completed
  --levels LIST       with --autoplay: the level indices to play, e.g. 0,4
                      (default: every level in order)
  --level-timeout S   with --autoplay: game seconds a level may take (default 180)
  --version           print the version and exit
  --help              print this help and exit
)";
}

}  // namespace spruce
