#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "errors/Errors.h"
#include "http/Headers.h"

namespace http {

struct Credentials {
  std::string username;
  std::string password;
};

struct Request {
  std::string method = "GET";
  std::string url{};
  Headers headers{};
  std::optional<std::string> body{};
  /// Answers a Digest challenge (RFC 7616).
  std::optional<Credentials> digest{};
  /// Gives the "host:port" to connect to in place of a URL's, for the request and for each
  /// redirect; nothing for a direct connection. The URL's host is still the one that the request
  /// names and that a certificate must match.
  std::function<std::optional<std::string>(const std::string& url)> connectTo{};
  /// Of the answer, after decompression.
  std::size_t maxBodySize = std::size_t{16} << 20;
  /// Hangs up once the status and the headers are there.
  bool discardBody = false;
};

/// Whether requests of the method are expected to have one.
inline bool takes_body(std::string_view method) {
  return method == "POST" || method == "PUT" || method == "PATCH";
}

struct Response {
  int status = 0;
  Headers headers{};
  std::string body{};
};

class BodyTooLargeError : public errors::IoError {
 public:
  explicit BodyTooLargeError(std::size_t limit)
      : IoError("The response is larger than " + std::to_string(limit) + " bytes") {}
};

/// The host of an absolute http or https URL, in lower case; nothing for any other text.
std::optional<std::string> host_of(const std::string& url);

/// An HTTP and HTTPS client for any number of threads, which keeps connections for reuse. It uses
/// no proxy, and libcurl is opened with the first request.
///
/// Redirects are followed, except to another scheme than http and https, from https to http, and
/// where they would take a body to another origin; the redirect is then the answer. Credentials and
/// all headers but "Accept" and "Range" stay with the first origin.
class Client {
 public:
  /// The time-out covers a whole request with its redirects. Throws InvalidArgumentError unless it
  /// is positive.
  explicit Client(std::chrono::milliseconds timeout);
  ~Client();

  /// Throws InvalidArgumentError for an unusable URL, method or header, and IoError when no whole
  /// answer arrives. Messages never hold the URL's path or query.
  Response send(const Request& request) const;

 private:
  class Pool;

  std::chrono::milliseconds timeout_;
  std::unique_ptr<Pool> pool_;
};

}  // namespace http
