/*
 * Cuts the bytes of a descriptor into lines. next() takes pieces from unread_, a view into
 * buffer_, and calls refill() once no line end is left there; append() gathers the pieces and
 * applies the size limit.
 */
#include "tembra/engine/exposes/mcp/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "errors/Errors.h"

namespace tembra::engine {

std::optional<LineReader::Line> LineReader::next() {
  Line line;
  while (!ended_) {
    const std::size_t first_feed = unread_.find('\n');
    // The search for CR stops at the first LF, so the nearer one wins: in "a\r\nb" the feed is at
    // 2 and the end at 1.
    const std::size_t end = std::min(first_feed, unread_.substr(0, first_feed).find('\r'));
    append(line, unread_.substr(0, end));
    if (end != std::string_view::npos) {
      unread_.remove_prefix(end + 1);
      return line;
    }
    if (!refill()) return std::nullopt;
  }
  // A last line without a line end still counts.
  if (line.text.empty() && !line.isTooLong) return std::nullopt;
  return line;
}

bool LineReader::refill() {
  unread_ = {};
  // A wait would never end for a descriptor that is not open; the read reports that.
  if (input_ >= 0 && cancelled_.waitOrReadable(input_)) return false;
  const ssize_t count = ::read(input_, buffer_.data(), buffer_.size());
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) return true;
    throw errors::IoError(std::generic_category().message(errno));
  }
  unread_ = {buffer_.data(), static_cast<std::size_t>(count)};
  ended_ = count == 0;
  return true;
}

void LineReader::append(Line& line, std::string_view piece) const {
  if (line.isTooLong) return;
  if (line.text.size() + piece.size() <= maxSize_) {
    line.text += piece;
  } else {
    // Unlike clear(), the swap also gives up the memory.
    std::string().swap(line.text);
    line.isTooLong = true;
  }
}

}  // namespace tembra::engine
