/*
 * Exercises DesktopServices against real child processes, and reachabilityOf against interface
 * lists built by hand. For links, a small shell script stands in for the system's opener and
 * writes down what it was given; a test opens links, waits until the children are reaped, then
 * reads that file. Warnings and notices are checked through a memory sink that is attached to the
 * log for the length of each test.
 */
#include "platform/services/DesktopServices.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

// True once this process has no child left, running or zombie; false if one is still
// there after a generous wait. WNOWAIT leaves reaping to the code under test.
bool childrenAllReaped() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    // While a child runs, WNOHANG makes the call return 0, and a zombie is reported but left in
    // place, so both keep the loop going. Only ECHILD, meaning that there is no child at all, ends
    // it with success.
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A missing file gives an empty list, so an opener that never ran shows up as no lines.
std::vector<std::string> readLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs DesktopServices with an opener script that appends one line per run to a
// file: the argument count, then each argument in brackets.
class DesktopServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp needs the six X at the end and overwrites them in place, so the pattern has to be a
    // writable string; afterwards it holds the directory's real name.
    std::string pattern = (fs::path(testing::TempDir()) / "spruce-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // "$@" in quotes keeps every argument whole, so a link split in two would show as "2 [...]
    // [...]". The stream is a temporary and closes at the end of this statement; Linux refuses to
    // execute a file that is still open for writing.
    std::ofstream(opener()) << "#!/bin/sh\n"
                               "line=\"$#\"\n"
                               "for arg in \"$@\"; do line=\"$line [$arg]\"; done\n"
                               "printf '%s\\n' \"$line\" >> \"" << runs().string() << "\"\n";
    fs::permissions(opener(), fs::perms::owner_all);
    Log::addSink(log_);
  }
  void TearDown() override {
    // The log outlives the test, so the sink is taken out again before the next test adds its own.
    Log::removeSink(log_);
    fs::remove_all(dir_);
  }

  fs::path opener() const { return dir_ / "opener.sh"; }
  fs::path runs() const { return dir_ / "runs.txt"; }
  DesktopServices::Settings settings() const { return {.opener = opener().string()}; }

  bool warned(const std::string& text) const { return log_->contains(text, LogLevel::Warning); }

  fs::path dir_;
  std::shared_ptr<MemoryLogSink> log_ = std::make_shared<MemoryLogSink>();
};

TEST_F(DesktopServicesTest, LinkReachesTheOpenerAsOneLiteralArgument) {
  DesktopServices services(settings());
  // Full of characters a shell would act on: spaces, quotes, a command substitution, a pipe, a
  // redirect and a wildcard. They must arrive unchanged inside one argument.
  const std::string url = "https://x.test/a?b=1&c=$(id) 'q' \"d\";`e`|f>g*";

  EXPECT_TRUE(services.openUrl(url));

  // Waiting here also ensures that the script has finished writing before its file is read.
  ASSERT_TRUE(childrenAllReaped()) << "the opener was left as a zombie";
  EXPECT_EQ(readLines(runs()), std::vector<std::string>{"1 [" + url + "]"});
  EXPECT_TRUE(log_->contains("opening " + url, LogLevel::Info));
}

TEST_F(DesktopServicesTest, RefusedLinksNeverReachTheOpener) {
  DesktopServices services(settings());
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "xdg-open; rm -rf ~", "ftp://x.test/",
                          "../relative/page.html"}) {
    EXPECT_FALSE(services.openUrl(url)) << url;
    EXPECT_TRUE(warned(std::string("refusing to open \"") + url +
                       "\": only http://, https:// and market:// links are opened"))
        << url;
  }
  // A good link at the end proves that the opener works, so the single line in the file means the
  // others were refused, not that nothing could run.
  EXPECT_TRUE(services.openUrl("market://details?id=test.spruce"));

  ASSERT_TRUE(childrenAllReaped());
  EXPECT_EQ(readLines(runs()), std::vector<std::string>{"1 [market://details?id=test.spruce]"});
}

TEST_F(DesktopServicesTest, MissingOpenerIsAWarning) {
  // One opener is given as a full path, the other as a bare name; both must be reported as not
  // found.
  for (std::string missing : {(dir_ / "no-such-opener").string(), std::string("spruce-no-such-opener")}) {
    DesktopServices services({.opener = missing});
    EXPECT_FALSE(services.openUrl("https://spruce.test/"));
    EXPECT_TRUE(warned("cannot open https://spruce.test/: the opener \"" + missing + "\" was not found"))
        << missing;
  }
}

TEST_F(DesktopServicesTest, QuitCallsTheAppsHandler) {
  DesktopServices services(settings());
  int quits = 0;
  services.setQuitHandler([&] { ++quits; });
  services.quit();
  EXPECT_EQ(quits, 1);
}

TEST_F(DesktopServicesTest, SettingsAndToggles) {
  DesktopServices plain(settings());
  EXPECT_FALSE(plain.isEditor());
  EXPECT_TRUE(plain.multiTouchEnabled());
  EXPECT_FALSE(plain.screenNeverSleeps());
  plain.setMultiTouchEnabled(false);
  plain.setScreenNeverSleeps(true);
  EXPECT_FALSE(plain.multiTouchEnabled());
  EXPECT_TRUE(plain.screenNeverSleeps());

  EXPECT_TRUE(DesktopServices({.editor = true}).isEditor());
  EXPECT_EQ(DesktopServices({.offline = true}).reachability(), NetworkReachability::NotReachable);
}

TEST_F(DesktopServicesTest, SeededUuidsRepeat) {
  DesktopServices a({.uuidSeed = 7}), b({.uuidSeed = 7}), c({.uuidSeed = 8});
  std::string first = a.newUuid();
  EXPECT_EQ(first, b.newUuid());
  EXPECT_NE(first, c.newUuid());
  // The seed fixes the sequence, not a single value: the second draw from the same generator still
  // differs from the first.
  EXPECT_NE(first, a.newUuid());
}

TEST_F(DesktopServicesTest, VibrateLogsAndLeavesSdlAlone) {
  DesktopServices services(settings());
  services.vibrate();
  EXPECT_TRUE(log_->contains("vibrate", LogLevel::Info));
  // SDL_WasInit returns a mask of the started subsystems, so 0 means that vibrating started none.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// A hand-built interface list, as getifaddrs would return it.
class InterfaceList {
 public:
  // Each node is allocated on its own, so the addresses stored in ifa_next and ifa_addr stay valid
  // when the vector grows. The name is not copied and must outlive the list; the callers pass
  // string literals.
  void add(const char* name, unsigned flags, int family) {
    auto node = std::make_unique<Node>();
    node->entry.ifa_name = const_cast<char*>(name);
    node->entry.ifa_flags = flags;
    // AF_UNSPEC stands for an entry without an address: ifa_addr stays null, which getifaddrs may
    // also return.
    if (family != AF_UNSPEC) {
      node->address.ss_family = static_cast<sa_family_t>(family);
      node->entry.ifa_addr = reinterpret_cast<sockaddr*>(&node->address);
    }
    // Linked before the push, while back() is still the predecessor. The newest entry keeps its
    // null ifa_next and so ends the list.
    if (!nodes_.empty()) nodes_.back()->entry.ifa_next = &node->entry;
    nodes_.push_back(std::move(node));
  }
  const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_.front()->entry; }

 private:
  struct Node {
    ifaddrs entry{};
    sockaddr_storage address{};
  };
  std::vector<std::unique_ptr<Node>> nodes_;
};

struct Interface {
  const char* name;
  unsigned flags;
  int family;
};

TEST(ReachabilityTest, NeedsAnUpNonLoopbackInterfaceWithAnAddress) {
  const unsigned up = IFF_UP | IFF_RUNNING;
  // One suitable entry is enough, wherever it stands: "down first, up later" fails if the scan
  // stops at eth0. AF_PACKET entries carry a hardware address, not an IP one, so they do not
  // count.
  const struct {
    const char* name;
    std::vector<Interface> interfaces;
    NetworkReachability expected;
  } cases[] = {
      {"no interfaces", {}, NetworkReachability::NotReachable},
      {"loopback only", {{"lo", up | IFF_LOOPBACK, AF_INET}, {"lo", up | IFF_LOOPBACK, AF_INET6}},
       NetworkReachability::NotReachable},
      {"wired IPv4", {{"lo", up | IFF_LOOPBACK, AF_INET}, {"eth0", up, AF_INET}}, NetworkReachability::LocalNetwork},
      {"wireless IPv6 only", {{"wlan0", up, AF_INET6}}, NetworkReachability::LocalNetwork},
      {"interface down", {{"eth0", IFF_BROADCAST, AF_INET}}, NetworkReachability::NotReachable},
      {"up without an address", {{"eth0", up, AF_UNSPEC}}, NetworkReachability::NotReachable},
      {"link layer entry only", {{"eth0", up, AF_PACKET}}, NetworkReachability::NotReachable},
      {"down first, up later", {{"eth0", 0, AF_INET}, {"eth1", up, AF_INET}}, NetworkReachability::LocalNetwork},
  };
  for (const auto& c : cases) {
    InterfaceList list;
    for (const Interface& i : c.interfaces) list.add(i.name, i.flags, i.family);
    EXPECT_EQ(reachabilityOf(list.head()), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace spruce
