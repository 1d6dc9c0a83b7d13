#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "httpserver/Messages.h"

namespace httpserver {

/// Answers requests, on several threads at once. An error that it throws is logged and answered
/// with a bare 500.
class Handler {
 public:
  virtual ~Handler() = default;

  /// Sees each request first, without its body. One that gets its answer here is not handled, and
  /// its body is not kept.
  virtual std::optional<Response> screen(const Request& /*head*/) const { return std::nullopt; }

  virtual Response handle(const Request& request) const = 0;
};

/// An HTTP/1.1 server with a thread for each connection. libmicrohttpd is opened with the first.
class Server {
 public:
  static constexpr std::size_t kMaxBodySize = std::size_t{16} << 20;

  /// Listens at once; port 0 lets the system choose. The handler must outlive the server. Throws
  /// IoError.
  Server(const std::string& address, int port, const Handler& handler);

  /// Refuses new requests, finishes those in hand and returns when all threads have ended. A client
  /// that is slow to send or to read gets a few seconds.
  ~Server();

  int port() const;

 private:
  class Daemon;

  std::unique_ptr<Daemon> daemon_;
};

/// "address:port" as in a URL, with brackets around an IPv6 address.
std::string authority(const std::string& address, int port);

}  // namespace httpserver
