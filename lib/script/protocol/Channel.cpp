/*
 * Sends and receives messages of several texts over a socket, which the Channel closes at its end.
 * Both directions loop until the whole message has passed, and report failure by false or nothing.
 * Sizes are in the machine's own byte order and width, so both ends must agree on these.
 */
#include "Channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// A message is its size and then its texts, each after its own size.
namespace script {
namespace {

constexpr std::size_t kSizeBytes = sizeof(std::size_t);
// Most messages arrive in one read.
constexpr std::size_t kUsualSize = 16 * 1024;

void append_size(std::string& bytes, std::size_t size) {
  bytes.append(reinterpret_cast<const char*>(&size), kSizeBytes);
}

std::size_t size_at(std::string_view bytes) {
  std::size_t size = 0;
  std::memcpy(&size, bytes.data(), kSizeBytes);
  return size;
}

}  // namespace

Channel::~Channel() { ::close(socket_); }

// With 8-byte sizes, "ab" and "c" make a size of 8 + 2 + 8 + 1 = 19, and 27 bytes are sent.
bool Channel::send(const Message& message) {
  std::size_t size = 0;
  for (const std::string_view text : message) size += kSizeBytes + text.size();
  std::string bytes;
  bytes.reserve(kSizeBytes + size);
  append_size(bytes, size);
  for (const std::string_view text : message) {
    append_size(bytes, text.size());
    bytes += text;
  }

  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t sent = ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EINTR) return false;
    if (sent > 0) rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::optional<Message> Channel::receive() {
  buffer_.resize(kUsualSize);
  buffer_.shrink_to_fit();
  // Whatever was read past the last message is dropped here, so the sender must wait before it
  // starts the next one.
  filled_ = 0;
  if (!fill(kSizeBytes)) return std::nullopt;
  const std::size_t size = size_at(buffer_);
  if (!fill(kSizeBytes + size)) return std::nullopt;

  Message message;
  for (auto rest = std::string_view(buffer_).substr(kSizeBytes, size); rest.size() >= kSizeBytes;) {
    message.push_back(rest.substr(kSizeBytes, size_at(rest)));
    rest.remove_prefix(kSizeBytes + message.back().size());
  }
  return message;
}

// May read more than asked, up to the buffer's size; a closed connection counts as failure.
bool Channel::fill(std::size_t size) {
  if (buffer_.size() < size) buffer_.resize(size);
  while (filled_ < size) {
    const ssize_t got = ::recv(socket_, buffer_.data() + filled_, buffer_.size() - filled_, 0);
    if (got == 0 || (got < 0 && errno != EINTR)) return false;
    if (got > 0) filled_ += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace script
