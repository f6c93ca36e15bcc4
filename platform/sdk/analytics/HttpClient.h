#pragma once
// A blocking HTTP(S) client for the analytics threads, on libcurl. One client per
// thread; it keeps its connection open between requests. Never used on the main
// thread: a request can take as long as the timeout.
#include <atomic>
#include <string>

typedef void CURL;

namespace spruce {

struct HttpResponse {
  long status = 0;    // 0 when no HTTP answer arrived
  std::string body;
  std::string error;  // why no answer arrived

  bool succeeded() const { return status >= 200 && status < 300; }
  // What happened, for log lines: "HTTP 503" or the transport error.
  std::string describe() const;
};

class HttpClient {
 public:
  // `timeoutSeconds` bounds a whole request, connection included.
  explicit HttpClient(long timeoutSeconds);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Both give up early once `cancel` turns true. A POST's answer keeps its status
  // only; a GET's body is read up to 1 MiB, and a longer one is a failure.
  HttpResponse postJson(const std::string& url, const std::string& body, const std::atomic<bool>& cancel);
  HttpResponse get(const std::string& url, const std::atomic<bool>& cancel);

 private:
  HttpResponse perform(const std::atomic<bool>& cancel);
  void prepare(const std::string& url, const std::atomic<bool>& cancel, std::string& body);

  CURL* curl_;
  long timeoutSeconds_;
};

}  // namespace spruce
