#pragma once

#include <chrono>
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

  /// The most memory that handling a body takes for each of its bytes, the body's own included,
  /// such as what parsing it into a tree takes. The server counts it against its budget.
  virtual std::size_t bodyCost() const { return 1; }
};

/// What one client may hold of a server, so that it cannot shut the others out.
struct ClientLimits {
  /// Open connections from one address; more are hung up on at once.
  unsigned connectionsPerAddress = 250;
  /// Open connections in all. When one more comes, the one nearest its deadline gives way; one
  /// whose request is in the handler's hands or whose answer is being sent never does.
  unsigned connections = 1000;
  /// For the whole head of a request, from the opening of the connection or the end of its last
  /// request.
  std::chrono::seconds headTime{30};
  /// For a body from the end of its head, a second more for each `bodyRate` bytes that came.
  std::chrono::seconds bodyTime{20};
  std::size_t bodyRate = 500;
};

/// An HTTP/1.1 server with a thread for each connection. libmicrohttpd is opened with the first.
class Server {
 public:
  static constexpr std::size_t kMaxBodySize = std::size_t{16} << 20;
  /// For the bodies in hand in all servers of the process, each counted by its handler's
  /// `bodyCost`. A body beyond it is dropped as it comes and answered 503 with "Retry-After".
  static constexpr std::size_t kMemoryBudget = std::size_t{768} << 20;

  /// Listens at once; port 0 lets the system choose. The handler must outlive the server. Throws
  /// IoError.
  Server(const std::string& address, int port, const Handler& handler, ClientLimits limits = {});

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
