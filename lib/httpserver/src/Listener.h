#pragma once

#include <string>

namespace httpserver {

struct Listener {
  int socket;
  int port;
};

/// The caller owns the socket. Throws IoError with the system's reason, which libmicrohttpd would
/// only log.
Listener listen_on(const std::string& address, int port);

}  // namespace httpserver
