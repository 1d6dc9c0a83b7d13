/*
 * Resolves an address and port, then opens, binds and listens on a socket for the first result
 * only. A failure at any step becomes an IoError whose text starts with the place as authority
 * writes it.
 */
#include "Listener.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "errors/Errors.h"
#include "httpserver/Server.h"

namespace httpserver {
namespace {

// Negative on failure, with errno set.
int bind_and_listen(int socket, const addrinfo& place) {
  // Lets a restarted server have its port while the old connections linger.
  const int on = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);

  sockaddr_in6 bound{};  // An IPv4 address has its port at the same offset.
  socklen_t size = sizeof bound;
  const bool listens = ::bind(socket, place.ai_addr, place.ai_addrlen) == 0 &&
                       ::listen(socket, SOMAXCONN) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size) == 0;
  // Read back from the socket, since port 0 lets the system choose one.
  return listens ? ntohs(bound.sin6_port) : -1;
}

}  // namespace

Listener listen_on(const std::string& address, int port) {
  const std::string failed = "Cannot listen on " + authority(address, port) + ": ";
  // The family stays unspecified, so IPv4 and IPv6 addresses both resolve.
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int code =
          ::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found)) {
    // getaddrinfo reports through its own codes, not errno, hence the separate text.
    throw errors::IoError(failed + ::gai_strerror(code));
  }
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> place(found, ::freeaddrinfo);

  const int socket = ::socket(place->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const int bound_port = socket < 0 ? -1 : bind_and_listen(socket, *place);
  if (bound_port < 0) {
    // Saved first, because close and the building of the message may overwrite errno.
    const int reason = errno;
    if (socket >= 0) ::close(socket);
    throw errors::IoError(failed + std::generic_category().message(reason));
  }
  return {socket, bound_port};
}

std::string authority(const std::string& address, int port) {
  // Brackets keep the address's colons apart from the port's: "::1" with 80 gives "[::1]:80".
  const bool is_ipv6 = address.find(':') != std::string::npos;
  return (is_ipv6 ? '[' + address + ']' : address) + ':' + std::to_string(port);
}

}  // namespace httpserver
