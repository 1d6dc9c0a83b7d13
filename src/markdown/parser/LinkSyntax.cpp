/*
 * Scans link syntax by hand to learn how many bytes it takes up. Two functions drive a Scanner,
 * whose take methods move its position past a piece and report success, so that they chain in
 * conditions. The final position is the size, and a required piece that is missing gives 0.
 */
#include "markdown/parser/LinkSyntax.h"

#include <algorithm>

namespace vostrela::markdown {
namespace {

constexpr auto kNone = std::string_view::npos;
// The limits of cmark.
constexpr std::size_t kMaxLabelSize = 1000;
constexpr int kMaxParentheses = 32;

bool is_line_end(char character) { return character == '\n' || character == '\r'; }

bool is_space(char character) {
  return character == ' ' || (character >= '\t' && character <= '\r');
}

/// Takes pieces of link syntax off a text. A piece that is not there leaves the position alone.
class Scanner {
 public:
  explicit Scanner(std::string_view source) : source_(source) {}

  std::size_t position() const { return position_; }

  bool take(char character) { return peek() == character && moveTo(position_ + 1); }

  /// White space, and the quote markers after a line end.
  bool takeSpace() {
    const std::size_t start = position_;
    // Once a line end is passed, ">" counts as margin up to the next text character, so in "\n>
    // 't'" the position moves to the first apostrophe.
    for (bool in_margin = false; is_space(peek()) || (in_margin && peek() == '>'); ++position_) {
      in_margin = in_margin || is_line_end(peek());
    }
    return position_ > start;
  }

  bool takeLineEnd() {
    const std::size_t end = source_.find_first_not_of(" \t", position_);
    // The end of the text serves as a line end too. Otherwise the next line's margin is taken as
    // well.
    if (end != kNone && !is_line_end(source_[end])) return false;
    takeSpace();
    return true;
  }

  bool takeLabel() { return takeEnclosed('[', ']', "[", kMaxLabelSize); }

  bool takeDestination() {
    if (peek() == '<') return takeEnclosed('<', '>', "<\r\n", source_.size());
    int open = 0;
    std::size_t end = position_;
    for (; end < source_.size() && !is_space(source_[end]); ++end) {
      if (source_[end] == '\\' && end + 1 < source_.size() && !is_space(source_[end + 1])) {
        ++end;
      } else if (source_[end] == '(') {
        if (++open > kMaxParentheses) return false;
      } else if (source_[end] == ')') {
        // With no parenthesis open, ")" belongs to the link itself: "a(b)c)" ends after "c". An
        // empty destination succeeds without moving.
        if (open == 0) break;
        --open;
      }
    }
    return open == 0 && moveTo(end);
  }

  /// cmark takes the longest match, in which a backslash may or may not be an escape.
  bool takeTitle() {
    const char opening = peek();
    if (opening != '"' && opening != '\'' && opening != '(') return false;
    const char closing = opening == '(' ? ')' : opening;
    const std::size_t start = position_;
    for (std::size_t at = start + 1; at < source_.size(); ++at) {
      // An escaped closing mark is noted as a possible end, but the search goes on. In 'a\' b' the
      // end is first put after the escaped mark and then after the last one; without the last one,
      // the first would stand.
      if (source_[at] == closing) position_ = at + 1;
      if ((source_[at] == closing || source_[at] == opening) && source_[at - 1] != '\\') break;
    }
    return position_ > start;
  }

 private:
  char peek() const { return position_ < source_.size() ? source_[position_] : '\0'; }

  bool moveTo(std::size_t position) {
    position_ = position;
    return true;
  }

  bool takeEnclosed(char opening, char closing, std::string_view forbidden, std::size_t max_size) {
    if (peek() != opening) return false;
    // The 2 makes room for both delimiters, so the maximum applies to what is between them.
    const std::size_t limit = std::min(source_.size(), position_ + max_size + 2);
    for (std::size_t at = position_ + 1; at < limit; ++at) {
      if (source_[at] == closing) return moveTo(at + 1);
      if (forbidden.find(source_[at]) != kNone) break;
      if (source_[at] == '\\') ++at;
    }
    return false;
  }

  std::string_view source_;
  std::size_t position_ = 0;
};

}  // namespace

std::size_t link_tail_size(std::string_view source) {
  Scanner scanner(source);
  if (scanner.takeLabel()) return scanner.position();
  if (!scanner.take('(')) return 0;
  scanner.takeSpace();
  if (!scanner.takeDestination()) return 0;
  if (scanner.takeSpace() && scanner.takeTitle()) scanner.takeSpace();
  return scanner.take(')') ? scanner.position() : 0;
}

std::size_t definition_size(std::string_view source) {
  Scanner scanner(source);
  if (!scanner.takeLabel()) return 0;
  const std::string_view label = source.substr(1, scanner.position() - 2);
  // An empty label fails here too, since all_of holds for an empty range.
  if (std::ranges::all_of(label, is_space) || !scanner.take(':')) return 0;
  scanner.takeSpace();
  if (scanner.position() == source.size() || !scanner.takeDestination()) return 0;

  // A copy tries the title, so that without a valid one the definition can still end after its
  // destination. "[a]: /u\n"t" x" gives 8, and the second line stays text.
  Scanner titled = scanner;
  if (titled.takeSpace() && titled.takeTitle() && titled.takeLineEnd()) return titled.position();
  return scanner.takeLineEnd() ? scanner.position() : 0;
}

}  // namespace vostrela::markdown
