#include "text/TextCursor.h"

#include <algorithm>

#include "text/Utf8.h"

namespace text {

TextCursor::TextCursor(std::string_view text)
    : text_(text), offset_(text.size() - without_byte_order_mark(text).size()) {}

Position TextCursor::advanceTo(std::size_t offset) {
  for (const std::size_t end = std::min(offset, text_.size()); offset_ < end; ++offset_) {
    const char byte = text_[offset_];
    if (byte == '\n' || (byte == '\r' && !text_.substr(offset_ + 1).starts_with('\n'))) {
      position_ = {position_.line + 1, 0};
    } else {
      position_.column += utf16_units(byte);
    }
  }
  return position_;
}

}  // namespace text
