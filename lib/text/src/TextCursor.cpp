/*
 * Finds positions by summing small per-byte counts: first the line ends passed, then the UTF-16
 * units since the last of them. PositionIndex stores a cursor for every 1024 bytes and lets a copy
 * of the nearest earlier one walk the rest. The cursors only view the text, which must outlive
 * them.
 */
#include "text/TextCursor.h"

#include <algorithm>
#include <cstdint>

#include "text/Utf8.h"

namespace text {
namespace {

constexpr std::size_t kCursorDistance = 1024;

/// Sums a count of at most 2 for each offset, in a form that the compiler vectorises.
int sum_over(std::size_t from, std::size_t to, auto count) {
  int sum = 0;
  while (from < to) {
    // 112 counts of at most 2 add up to 224, which fits the 8-bit part; 128 could overflow it.
    const std::size_t end = std::min(to, from + 112);
    std::uint8_t part = 0;
    for (; from < end; ++from) part += count(from);
    sum += part;
  }
  return sum;
}

}  // namespace

TextCursor::TextCursor(std::string_view text)
    : text_(text), offset_(text.size() - without_byte_order_mark(text).size()) {}

Position TextCursor::advanceTo(std::size_t offset) {
  const std::size_t end = std::min(offset, text_.size());
  if (end <= offset_) return position_;
  const char* bytes = text_.data();
  const auto ends_line = [bytes](std::size_t at) -> std::uint8_t {
    // In CR LF only the LF counts. This reads one byte ahead, so it must not be asked about the
    // last byte.
    return (bytes[at] == '\n') | ((bytes[at] == '\r') & (bytes[at + 1] != '\n'));
  };

  // The text's last byte has no next one to look at.
  if (end == text_.size() && (text_.back() == '\n' || text_.back() == '\r')) {
    position_ = {position_.line + sum_over(offset_, end - 1, ends_line) + 1, 0};
    offset_ = end;
    return position_;
  }
  // The last byte can be left out here, as the branch above has dealt with one that ends a line.
  const std::size_t last = std::min(end, text_.size() - 1);
  if (const int lines = sum_over(offset_, last, ends_line); lines > 0) {
    position_ = {position_.line + lines, 0};
    // Walks back to the start of the current line. Since lines > 0, a line end is met before the
    // old offset is passed.
    for (offset_ = last; !ends_line(offset_ - 1);) --offset_;
  }
  position_.column += sum_over(offset_, end, [bytes](std::size_t at) -> std::uint8_t {
    // A four-byte character starts at 0xF0 or above and counts 2, for its surrogate pair.
    return !is_continuation_byte(bytes[at]) + (static_cast<unsigned char>(bytes[at]) >= 0xF0);
  });
  offset_ = end;
  return position_;
}

PositionIndex::PositionIndex(std::string_view text) {
  cursors_.reserve(text.size() / kCursorDistance + 1);
  TextCursor cursor(text);
  for (std::size_t offset = 0; offset <= text.size(); offset += kCursorDistance) {
    cursor.advanceTo(offset);
    cursors_.push_back(cursor);
  }
}

Position PositionIndex::positionOf(std::size_t offset) const {
  // Offset 3000 takes cursor 2, at 2048, and walks 952 bytes; an offset beyond the text takes the
  // last cursor.
  TextCursor cursor = cursors_[std::min(offset / kCursorDistance, cursors_.size() - 1)];
  return cursor.advanceTo(offset);
}

}  // namespace text
