#include "spi/YamlScalarEnds.h"

#include <algorithm>
#include <iterator>

#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::spi {

std::size_t YamlScalarEnds::endOfYamlScalar(std::size_t start) {
  if (endsLine(start)) return start;
  switch (content_[start]) {
    case '|':
    case '>': return endOfBlockScalar(start);
    case '"':
    case '\'': return endOfQuotedScalar(start);
    default: return endOfPlainScalar(start);
  }
}

// The plain scalars of a flow collection all run to the same end, so a long way is walked once.
std::size_t YamlScalarEnds::endOfPlainScalar(std::size_t start) {
  constexpr std::size_t kWorthKeeping = 256;
  const auto later = longPlainEnds_.upper_bound(start);
  if (later != longPlainEnds_.begin() && start < std::prev(later)->second) {
    return std::prev(later)->second;
  }
  const std::size_t known = later != longPlainEnds_.end() ? later->first : std::string_view::npos;
  std::size_t stop = start + 1;
  while (stop != known && !endsLine(stop) && !startsComment(stop)) ++stop;
  const std::size_t end =
      stop == known ? later->second
                    : start + text::strip_trailing(content_.substr(start, stop - start)).size();
  if (stop - start >= kWorthKeeping && end > start) longPlainEnds_.emplace(start, end);
  return end;
}

std::size_t YamlScalarEnds::endOfQuotedScalar(std::size_t start) const {
  const char quote = content_[start];
  std::size_t at = start + 1;
  for (; !endsLine(at); ++at) {
    const bool escapes = quote == '"' ? content_[at] == '\\' : content_.substr(at, 2) == "''";
    if (!escapes && content_[at] == quote) return at + 1;
    if (escapes && !endsLine(at + 1)) ++at;
  }
  return at;
}

std::size_t YamlScalarEnds::endOfBlockScalar(std::size_t start) const {
  const std::size_t line_start = content_.find_last_of("\r\n", start) + 1;
  const std::size_t base = indentOf(text::without_byte_order_mark(content_.substr(line_start)));
  std::size_t end = start + 1;
  for (std::size_t at = start + restOfLine(start).size() + 1; at < content_.size();) {
    const std::string_view line = restOfLine(at);
    if (!text::is_blank(line)) {
      if (indentOf(line) <= base) break;
      end = at + text::strip_trailing(line).size();
    }
    at += line.size() + 1;
  }
  return end;
}

std::size_t YamlScalarEnds::indentOf(std::string_view line) {
  return std::min(line.find_first_not_of(' '), line.size());
}

bool YamlScalarEnds::endsLine(std::size_t at) const {
  return at >= content_.size() || content_[at] == '\n' ||
         (content_[at] == '\r' && content_.substr(at + 1, 1) != "\n");
}

bool YamlScalarEnds::startsComment(std::size_t at) const {
  return content_[at] == '#' &&
         text::is_white_space(text::last_character(content_.substr(0, at)).code);
}

std::string_view YamlScalarEnds::restOfLine(std::size_t from) const {
  std::size_t end = from;
  while (!endsLine(end)) ++end;
  return content_.substr(from, end - from);
}

}  // namespace vostrela::spi
