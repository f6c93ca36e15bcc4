/*
 * Wraps one libcurl easy handle for blocking GET and POST requests. Each request resets and
 * refills the handle's options through a shared setup, runs the transfer, and reports either a
 * status or an error text. Status 0 stands for a transfer that did not complete.
 */
#include "platform/sdk/analytics/HttpClient.h"

#include <curl/curl.h>

#include <cassert>
#include <mutex>

namespace spruce {

namespace {

// Bodies larger than this are not what the analytics server sends; stop reading.
constexpr std::size_t kMaxBody = 1 << 20;

size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<std::string*>(user);
  const size_t n = size * count;
  // Returning fewer bytes than offered makes curl abort with a write error: a body of exactly
  // 1048576 bytes passes, and one byte more fails the whole request.
  if (body.size() + n > kMaxBody) return 0;
  body.append(data, n);
  return n;
}

// The answer to an upload says all it has to in its status; its body is read past.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

std::string HttpResponse::describe() const {
  if (status != 0) return "HTTP " + std::to_string(status);
  return error.empty() ? "no answer" : error;
}

HttpClient::HttpClient(long timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
  static std::once_flag globalInit;
  // Clients may be constructed on different threads; call_once makes the others wait until curl's
  // process-wide setup is done.
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curl_ = curl_easy_init();
  assert(curl_ && "libcurl could not make a handle");
}

HttpClient::~HttpClient() { curl_easy_cleanup(curl_); }

void HttpClient::prepare(const std::string& url, const std::atomic<bool>& cancel, std::string& body) {
  // Drops the previous request's options, including a POST's header list that has been freed by
  // now, but keeps the live connection for reuse.
  curl_easy_reset(curl_);
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT, timeoutSeconds_);
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, timeoutSeconds_);
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
  // curl calls the progress function only when NOPROGRESS is 0; without this a cancel would go
  // unnoticed while a transfer runs.
  curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, checkCancel);
  curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
}

HttpResponse HttpClient::perform(const std::atomic<bool>& cancel) {
  HttpResponse response;
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl_);
  if (code != CURLE_OK) {
    response.error = cancel ? "cancelled" : (message[0] ? message : curl_easy_strerror(code));
    // The status stays 0 even if a status line arrived before the transfer broke, so a POST cut
    // off after its 200 counts as unanswered.
    return response;
  }
  curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

HttpResponse HttpClient::postJson(const std::string& url, const std::string& body, const std::atomic<bool>& cancel) {
  std::string received;
  prepare(url, cancel, received);
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  // Without this curl waits for a "100 Continue" that many servers never send.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
  // curl keeps only the pointer, so the body must outlive perform().
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  // Has to follow prepare(), which installs collectBody; with that one, an answer over 1 MiB would
  // turn a delivered upload into a failure.
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, discardBody);
  HttpResponse response = perform(cancel);
  curl_slist_free_all(headers);
  return response;
}

HttpResponse HttpClient::get(const std::string& url, const std::atomic<bool>& cancel) {
  std::string received;
  prepare(url, cancel, received);
  curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  HttpResponse response = perform(cancel);
  response.body = std::move(received);
  return response;
}

}  // namespace spruce
