#include "spi/YamlScalarEnds.h"

#include <algorithm>
#include <iterator>

#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::spi {

YamlScalarEnds::YamlScalarEnds(std::string_view content)
    : lines_(text::split(content, '\n')), line_(lines_.front()) {}

text::Position YamlScalarEnds::endOfYamlScalar(text::Position start) {
  if (!seek(start) || byte_ == line_.size()) return start;
  switch (line_[byte_]) {
    case '|':
    case '>': return endOfBlockScalar();
    case '"':
    case '\'': return endOfQuotedScalar();
    default: return endOfPlainScalar();
  }
}

bool YamlScalarEnds::seek(text::Position position) {
  if (position.line < 0 || position.line >= std::ssize(lines_) || position.column < 0) return false;
  if (position.line != start_.line || position.column < start_.column) {
    start_ = {position.line, 0};
    line_ = lines_[position.line];
    byte_ = 0;
    plainEnd_.reset();
  }
  while (start_.column < position.column && byte_ < line_.size()) {
    start_.column += text::utf16_units(line_[byte_]);
    byte_ += text::first_character(line_.substr(byte_)).size;
  }
  return start_.column == position.column;
}

int YamlScalarEnds::columnOf(std::size_t byte) const {
  return start_.column + static_cast<int>(text::utf16_length(line_.substr(byte_, byte - byte_)));
}

text::Position YamlScalarEnds::endOfPlainScalar() {
  if (!plainEnd_ || plainEnd_->commentByte <= byte_) {
    std::size_t comment = line_.find('#', byte_ + 1);
    while (comment != std::string_view::npos &&
           !text::is_white_space(text::last_character(line_.substr(0, comment)).code)) {
      comment = line_.find('#', comment + 1);
    }
    const std::string_view value = text::strip_trailing(line_.substr(byte_, comment - byte_));
    plainEnd_ = {comment, columnOf(byte_ + value.size())};
  }
  return {start_.line, std::max(start_.column, plainEnd_->column)};
}

text::Position YamlScalarEnds::endOfQuotedScalar() const {
  const char quote = line_[byte_];
  for (std::size_t at = byte_ + 1; at < line_.size(); ++at) {
    const bool escapes = quote == '"' ? line_[at] == '\\' : line_.substr(at).starts_with("''");
    if (escapes) {
      ++at;
    } else if (line_[at] == quote) {
      return {start_.line, columnOf(at + 1)};
    }
  }
  return {start_.line, columnOf(line_.size())};
}

text::Position YamlScalarEnds::endOfBlockScalar() const {
  const std::size_t base = indentOf(line_);
  int last = start_.line;
  for (int line = start_.line + 1; line < std::ssize(lines_); ++line) {
    if (text::is_blank(lines_[line])) continue;
    if (indentOf(lines_[line]) <= base) break;
    last = line;
  }
  if (last == start_.line) return {last, start_.column + 1};
  return {last, static_cast<int>(text::utf16_length(text::strip_trailing(lines_[last])))};
}

std::size_t YamlScalarEnds::indentOf(std::string_view line) {
  return std::min(line.find_first_not_of(' '), line.size());
}

}  // namespace vostrela::spi
