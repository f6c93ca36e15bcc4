#pragma once
// A small HTTP/1.1 collection server on 127.0.0.1, one connection at a time, each
// closed after its answer. POST /collect records the batch and answers with the next
// scripted answer (200 once the script is empty); GET /config serves the remote
// values. Like a real collector it drops a batch id it has already accepted; every
// accepted event is also kept as received, repeats included, for tests that drop
// repeats by event id themselves. Shared by the upload tests and the drain benchmark.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace spruce::test {

class CollectorServer {
 public:
  // Scripted answers besides HTTP statuses. Those that accept the batch record it.
  static constexpr int kHangUp = -1;   // accept, then hang up without answering
  static constexpr int kStall = -2;    // accept, answer 200 after `stallMillis`
  static constexpr int kGarbage = -3;  // refuse, answer bytes that are not HTTP
  static constexpr int kHugeOk = -4;   // accept, answer 200 with a body over 1 MiB

  CollectorServer() { start(0); }
  ~CollectorServer() { stop(); }

  // Listens on `port` (0: any free port), reusing it when it was ours before.
  void start(uint16_t port) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 16) != 0)
      throw std::runtime_error(std::string("collector cannot listen on 127.0.0.1: ") + std::strerror(errno));
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    stop_ = false;
    thread_ = std::thread([this] { serve(); });
  }

  void stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
  }

  uint16_t port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void script(std::vector<int> answers) {
    std::lock_guard lock(mutex_);
    script_.assign(answers.begin(), answers.end());
  }
  void setStallMillis(int ms) { stallMillis_ = ms; }
  void setConfig(std::string json) {
    std::lock_guard lock(mutex_);
    config_ = std::move(json);
  }
  // Event ids of every accepted batch, in arrival order, batches seen before left out.
  std::vector<std::string> delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
  }
  // Every accepted event as (event id, the event as sent), repeats included.
  std::vector<std::pair<std::string, std::string>> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // The batch id of every upload attempt that reached the server.
  std::vector<std::string> attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      timeval timeout{2, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      handle(fd);
      ::close(fd);
    }
  }

  void handle(int fd) {
    std::string request;
    char buffer[4096];
    std::size_t headerEnd;
    while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string head = request.substr(0, headerEnd);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t contentLength = 0;
    if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
      contentLength = std::stoul(head.substr(at + 17));
    std::string body = request.substr(headerEnd + 4);
    while (body.size() < contentLength) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      body.append(buffer, static_cast<std::size_t>(n));
    }
    if (head.rfind("get /config ", 0) == 0) {
      std::string config;
      {
        std::lock_guard lock(mutex_);
        config = config_;
      }
      respond(fd, 200, config);
    } else if (head.rfind("post /collect ", 0) == 0) {
      answer(fd, collect(body));
    } else {
      respond(fd, 404, "{}");
    }
  }

  int collect(const std::string& body) {
    const auto batch = nlohmann::json::parse(body);
    std::lock_guard lock(mutex_);
    const std::string id = batch["batch_id"];
    attempts_.push_back(id);
    int answer = 200;
    if (!script_.empty()) {
      answer = script_.front();
      script_.pop_front();
    }
    const bool accepts = answer == 200 || answer == kHangUp || answer == kStall || answer == kHugeOk;
    if (!accepts) return answer;
    for (const auto& event : batch["events"]) received_.emplace_back(event["event_id"], event.dump());
    if (accepted_.insert(id).second)
      for (const auto& event : batch["events"]) delivered_.push_back(event["event_id"]);
    return answer;
  }

  void answer(int fd, int scripted) {
    switch (scripted) {
      case kHangUp: return;
      case kStall:
        std::this_thread::sleep_for(std::chrono::milliseconds(stallMillis_.load()));
        respond(fd, 200, "{}");
        return;
      case kGarbage: send(fd, std::string("\x16\x03\x01 this is not HTTP\r\n\r\n")); return;
      case kHugeOk: respond(fd, 200, std::string((1 << 20) + 4096, 'x')); return;
      default: respond(fd, scripted, "{}"); return;
    }
  }

  static void respond(int fd, int status, const std::string& body) {
    send(fd, "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  }

  static void send(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> stallMillis_{500};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::deque<int> script_;
  std::string config_ = "{}";
  std::vector<std::string> delivered_;
  std::vector<std::pair<std::string, std::string>> received_;
  std::vector<std::string> attempts_;
  std::set<std::string> accepted_;
};

}  // namespace spruce::test
