#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

using Message = std::vector<std::string_view>;

/// Owns one end of a socket on which two processes take turns to send a list of texts.
class Channel {
 public:
  explicit Channel(int socket) : socket_(socket) {}
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel();

  /// False when the other side has gone.
  bool send(const Message& message);

  /// Nothing when the other side has gone. The texts are valid until the next message is received.
  std::optional<Message> receive();

 private:
  /// Reads until the buffer holds that many bytes.
  bool fill(std::size_t size);

  int socket_;
  std::string buffer_;
  std::size_t filled_ = 0;
};

}  // namespace script
