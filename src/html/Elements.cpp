/*
 * Shared helpers that read elements and build findings, so that every checker words its paths and
 * ranges alike. They keep no state; finding() copies the code and path it is given and takes its
 * range from rangeFor().
 */
#include "html/Elements.h"

#include <utility>

#include "text/Unicode.h"

namespace vostrela::html {

bool is_javascript_url(std::string_view url) {
  constexpr std::string_view kScheme = "javascript:";
  std::string start;
  // Eleven kept bytes decide the answer, so a long URL is not copied whole. " Java\tScript:x"
  // gathers "JavaScript:" and matches; "java" stays too short and does not.
  for (const char byte : text::trim(url)) {
    if (byte != '\t' && byte != '\n' && byte != '\r') start += byte;
    if (start.size() == kScheme.size()) break;
  }
  return text::equals_ignoring_case(start, kScheme);
}

std::string_view title_of(const htmltree::Tree& tree) {
  const Element* title = tree.first("title");
  return title == nullptr ? "" : title->text();
}

std::string folded(std::string_view text) {
  return text::to_lower(text::strip_trailing(text::strip_leading(text)));
}

spi::SourceRange rangeFor(const Element& element) {
  const htmltree::Range range = element.startTag().value_or(htmltree::Range{1, 1, 1, 1});
  return {range.startLine, range.startColumn, range.endLine, range.endColumn};
}

std::string entry_path(std::string_view list, std::size_t index) {
  return "$.document." + std::string(list) + '[' + std::to_string(index) + ']';
}

spi::Diagnostic finding(spi::Severity severity, std::string_view code, std::string message,
                        std::string_view path, const Element& element) {
  return {severity, std::string(code), std::move(message), std::string(path), rangeFor(element)};
}

}  // namespace vostrela::html
