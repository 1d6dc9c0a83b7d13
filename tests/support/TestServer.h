#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace support {

/// A peer for HTTP clients on a port of 127.0.0.1 that the system picks. It works on bare sockets,
/// so that it can also answer wrongly, endlessly or not at all. One request per connection.
class TestServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    /// The request line and the headers as they came.
    std::string head;
    std::string body;
  };

  class Connection {
   public:
    explicit Connection(int socket) : socket_(socket) {}

    /// False once the client has gone.
    bool send(std::string_view bytes) const {
      return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
    }

    /// Each of `headers` ends with CR LF.
    void reply(int status, const std::string& body = "", const std::string& headers = "") const {
      send("HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }

    /// Stays silent until the client gives up.
    void hang() const {
      pollfd watched{socket_, POLLRDHUP, 0};
      ::poll(&watched, 1, 60'000);
    }

   private:
    int socket_;
  };

  /// The handler runs on a thread of its own for each request.
  explicit TestServer(std::function<void(const Request&, const Connection&)> handler)
      : handler_(std::move(handler)), listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (::bind(listener_, generic, size) != 0 || ::listen(listener_, SOMAXCONN) != 0 ||
        ::getsockname(listener_, generic, &size) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
      std::vector<std::jthread> workers;
      for (int socket; (socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        workers.emplace_back([this, socket] {
          serve(socket);
          ::close(socket);
        });
      }
    });
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  ~TestServer() {
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
  }

  int port() const { return port_; }
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  /// In the order of their arrival.
  std::vector<Request> requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  static bool receive(int socket, std::string& bytes) {
    char buffer[4096];
    const ssize_t size = ::recv(socket, buffer, sizeof buffer, 0);
    if (size > 0) bytes.append(buffer, static_cast<std::size_t>(size));
    return size > 0;
  }

  void serve(int socket) {
    std::string bytes;
    while (bytes.find("\r\n\r\n") == std::string::npos) {
      if (!receive(socket, bytes)) return;
    }
    const std::size_t space = bytes.find(' ');
    const std::size_t end = bytes.find("\r\n\r\n") + 4;
    Request request{bytes.substr(0, space),
                    bytes.substr(space + 1, bytes.find(' ', space + 1) - space - 1),
                    bytes.substr(0, end), bytes.substr(end)};
    constexpr std::string_view kLength = "\r\nContent-Length: ";
    if (const std::size_t at = request.head.find(kLength); at != std::string::npos) {
      const std::size_t length = std::stoul(request.head.substr(at + kLength.size()));
      while (request.body.size() < length) {
        if (!receive(socket, request.body)) return;
      }
    }
    {
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    handler_(request, Connection(socket));
  }

  std::function<void(const Request&, const Connection&)> handler_;
  int listener_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread acceptor_;
};

}  // namespace support
