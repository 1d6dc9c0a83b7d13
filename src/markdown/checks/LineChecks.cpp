/*
 * Checks raw lines for length, trailing spaces and headings that follow text directly. The lines
 * come from split_lines as views into the raw text, which must outlive them. Line numbers in
 * findings are the vector's indexes plus one. The heading check also needs the parsed projection,
 * since a raw line alone does not tell whether it lies in fenced code.
 */
#include "markdown/checks/LineChecks.h"

#include <algorithm>
#include <utility>

#include "markdown/Findings.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::markdown {
namespace {

// Counts UTF-16 units, so a character outside the basic plane counts as two. Columns in the
// findings use the same unit.
int length_of(std::string_view line) { return static_cast<int>(text::utf16_length(line)); }
int number_of(std::size_t index) { return static_cast<int>(index) + 1; }

/// A bare address, a table row and indented code cannot be wrapped.
bool isLineLengthExempt(std::string_view line) {
  const std::string_view trimmed = text::trim(line);
  if (link_kind(trimmed) == kExternal || trimmed.starts_with('|')) return true;
  // Four spaces before a list mark mean a nested item, which can be wrapped, so the limit still
  // holds for it.
  return line.starts_with("    ") && !trimmed.starts_with('-') && !trimmed.starts_with('*');
}

/// Tells which lines lie in fenced code. Ask in ascending order.
class FencedLines {
 public:
  // Counting starts at the index of the first body line, so carriage returns in the frontmatter
  // are left out. The body's start line must be at least 1, or the cast wraps round.
  FencedLines(const Lines& lines, int body_start_line, const Projection& projection)
      : lines_(lines),
        projection_(projection),
        blocks_(projection.codeBlocks()),
        counted_(static_cast<std::size_t>(body_start_line - 1)) {}

  // Counters and blocks only move forward, which is why the order of questions matters. Indexes
  // may be skipped, as the first loop catches up on them.
  bool contains(std::size_t index) {
    // To the parser, and so in the ranges, a lone carriage return ends a line too.
    for (; counted_ < index; ++counted_) {
      if (lines_[counted_].find('\r') != std::string_view::npos) {
        loneReturns_ += std::ranges::count(lines_[counted_], '\r');
      }
    }
    const auto line = number_of(index) + loneReturns_;
    for (; last_ < line && !blocks_.empty(); blocks_ = blocks_.subspan(1)) {
      fence_ = projection_.rangeFor(blocks_.front()).startLine;
      last_ = fence_ + std::ranges::count(blocks_.front()["content"].asString(), '\n');
    }
    return fence_ < line && line <= last_;
  }

 private:
  const Lines& lines_;
  const Projection& projection_;
  std::span<const json::Value> blocks_;
  std::size_t counted_;
  std::ptrdiff_t loneReturns_ = 0;
  // The opening fence and the last line of code of the block taken last.
  std::ptrdiff_t fence_ = 0;
  std::ptrdiff_t last_ = 0;
};

}  // namespace

Lines split_lines(std::string_view raw) {
  Lines lines = text::split(raw, '\n');
  // The last piece has no LF after it, so a carriage return at its end is not half of a CR LF and
  // stays. The subtraction needs at least one piece, even for empty text.
  for (std::string_view& line : std::span(lines).first(lines.size() - 1)) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

void checkLineLength(const Lines& lines, int line_length, spi::DiagnosticCollector& diagnostics) {
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // No line has more characters than bytes.
    if (std::cmp_less_equal(lines[index].size(), line_length)) continue;
    const int length = length_of(lines[index]);
    if (length <= line_length || isLineLengthExempt(lines[index])) continue;
    const int line = number_of(index);
    // The range covers the excess: with a limit of 120 and a length of 130, columns 121 to 130.
    diagnostics.add(warning("line-too-long",
                            "Line exceeds " + std::to_string(line_length) + " characters (found " +
                                std::to_string(length) + ")",
                            spi::SourceRange{line, line_length + 1, line, length}));
  }
}

void checkTrailingWhitespace(const Lines& lines, spi::DiagnosticCollector& diagnostics) {
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (!lines[index].ends_with(' ')) continue;
    const int line = number_of(index);
    // Columns count from 1, so the length is also the column of the last space. A line gets one
    // finding however many spaces end it.
    const int column = length_of(lines[index]);
    diagnostics.add(
        info("trailing-whitespace", "Trailing whitespace", {line, column, line, column}));
  }
}

void checkBlankLineBeforeHeading(const Lines& lines, int body_start_line,
                                 const Projection& projection,
                                 spi::DiagnosticCollector& diagnostics) {
  FencedLines fenced(lines, body_start_line, projection);
  const auto first = static_cast<std::size_t>(std::max(body_start_line - 1, 1));
  for (std::size_t index = first; index < lines.size(); ++index) {
    if (!lines[index].starts_with('#')) continue;
    const std::string_view before = lines[index - 1];
    // The "---" lets a heading follow the frontmatter's end directly. The fence test comes last
    // because it has the most work to do.
    if (text::is_blank(before) || before == "---" || fenced.contains(index)) continue;
    diagnostics.add(info("no-blank-line-before-heading", "Missing blank line before heading",
                         line_range(number_of(index))));
  }
}

}  // namespace vostrela::markdown
