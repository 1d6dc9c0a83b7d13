#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace support {

struct Reply {
  /// 0 when the server hung up, or was not there.
  int status = 0;
  std::string head{};
  std::string body{};

  /// Empty when there is none.
  std::string header(const std::string& name) const {
    const std::size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 4;
    return head.substr(start, head.find('\r', start) - start);
  }

  /// The status and the body, for comparing both at once.
  std::string text() const { return std::to_string(status) + ' ' + body; }
};

/// One connection to a server on 127.0.0.1. It works on a bare socket, so that it can also send
/// what no decent client would.
class TestClient {
 public:
  /// `from` is the client's own address, such as "127.0.0.2".
  explicit TestClient(int port, const char* from = nullptr)
      : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (from != nullptr) {
      sockaddr_in own{AF_INET, 0, {}, {}};
      ::inet_pton(AF_INET, from, &own.sin_addr);
      ::bind(socket_, reinterpret_cast<const sockaddr*>(&own), sizeof own);
    }
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    isConnected_ =
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;
  ~TestClient() { ::close(socket_); }

  bool isConnected() const { return isConnected_; }

  /// False once the server has gone.
  bool send(std::string_view bytes) const {
    return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
  }

  Reply receive(bool has_body = true) const {
    std::string bytes;
    while (bytes.find("\r\n\r\n") == std::string::npos) {
      if (!receiveMore(bytes)) return {};
    }
    const std::size_t end = bytes.find("\r\n\r\n") + 4;
    Reply reply{std::atoi(&bytes[bytes.find(' ')]), bytes.substr(0, end), bytes.substr(end)};
    const std::size_t size = has_body ? std::atol(reply.header("Content-Length").c_str()) : 0;
    while (reply.body.size() < size) {
      if (!receiveMore(reply.body)) return {};
    }
    return reply;
  }

  /// `line` is the method and the target. Each of `headers` ends with CR LF.
  Reply ask(const std::string& line, const std::string& headers = "",
            const std::string& body = "") const {
    const std::string length =
        body.empty() ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n";
    send(line + " HTTP/1.1\r\nHost: test\r\n" + headers + length + "\r\n" + body);
    return receive(!line.starts_with("HEAD "));
  }

 private:
  bool receiveMore(std::string& bytes) const {
    char buffer[16384];
    const ssize_t size = ::recv(socket_, buffer, sizeof buffer, 0);
    if (size > 0) bytes.append(buffer, static_cast<std::size_t>(size));
    return size > 0;
  }

  int socket_;
  bool isConnected_;
};

}  // namespace support
