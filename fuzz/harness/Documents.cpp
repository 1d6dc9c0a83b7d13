/*
 * Runs one fuzz input through the linter as a document and checks that all positions that come
 * back lie in its text. The input is first repaired to valid UTF-8 and written to a scratch file,
 * and an input that cannot be parsed ends there. The findings are checked as text, then their
 * ranges, and last the ranges of the values in the tree. Positions are measured on the repaired
 * text, not on the raw input.
 */
#include "harness/Documents.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "core/Linter.h"
#include "errors/Errors.h"
#include "harness/Checks.h"
#include "text/TextCursor.h"
#include "text/Utf8.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
namespace core = vostrela::core;
namespace spi = vostrela::spi;

// Aliases let a short YAML text stand for millions of values.
constexpr int kMaxLookups = 500;

struct ScratchFolder {
  ScratchFolder() { fs::create_directories(path); }
  ~ScratchFolder() { fs::remove_all(path); }

  // The process id keeps fuzzers that run side by side out of each other's files.
  const fs::path path = fs::path(FUZZ_PROGRAM_DIR) / "scratch" / std::to_string(::getpid());
};

std::string write_scratch_file(std::string_view name, std::string_view content) {
  static const ScratchFolder folder;
  const fs::path path = folder.path / name;
  // A file that is truncated and written again is flushed to the disk at once.
  fs::remove(path);
  // The stream is a temporary, so the file is closed before its path is returned.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Not so for projections, for what lies behind an alias, and before a malformed second value.
bool maps_every_value(const spi::Document& document, std::string_view content) {
  if (document.format() != "json" && document.format() != "yaml") return false;
  // An asterisk anywhere counts, even inside a string. That only drops a check, and never raises a
  // false alarm.
  return content.find('*') == content.npos && document.sourceMap().resolve("$");
}

/// Checks that the ranges of one document lie in its text.
class RangeChecker {
 public:
  RangeChecker(const spi::Document& document, std::string_view content)
      : map_(document.sourceMap()), mapsEveryValue_(maps_every_value(document, content)) {
    text::TextCursor cursor(content);
    // The end of the text is a valid position too, hence the inclusive bound. The last column seen
    // on a line stays as its width: "ab", a line feed and "c" give the widths 2 and 1.
    for (std::size_t offset = 0; offset <= content.size(); ++offset) {
      const auto [line, column] = cursor.advanceTo(offset);
      widths_.resize(line + 1);
      widths_.back() = column;
    }
  }

  void check(const spi::SourceRange& range) const {
    const int first = range.zeroBased ? 0 : 1;
    const std::pair start(range.startLine - first, range.startColumn - first);
    const std::pair end(range.endLine - first, range.endColumn - first);
    require(holds(start) && holds(end), "a range lies in the text");
    // Pairs compare by line first and by column only on the same line. An empty range passes.
    require(start <= end, "a range ends after its start");
  }

  void lookUp(json::Value value, const std::string& path) {
    // The counter belongs to the checker, so the limit holds for the whole tree and not for each
    // branch.
    if (++lookups_ > kMaxLookups) return;
    if (const auto range = map_.resolve(path)) {
      check(*range);
    } else {
      require(!mapsEveryValue_ || value.isMissing(), "a value has a range");
    }
    for (const auto& [name, member] : value.members())
      lookUp(member, path + '.' + std::string(name));
    std::size_t index = 0;
    for (const json::Value element : value.elements()) {
      lookUp(element, path + '[' + std::to_string(index++) + ']');
    }
  }

 private:
  bool holds(std::pair<int, int> position) const {
    const auto [line, column] = position;
    // A column equal to the width is allowed, as a range may end just behind the last character.
    return line >= 0 && line < std::ssize(widths_) && column >= 0 && column <= widths_[line];
  }

  const spi::SourceMap& map_;
  bool mapsEveryValue_;
  std::vector<int> widths_;
  int lookups_ = 0;
};

}  // namespace

// Only the product's own errors mean that the input was refused. Any other exception passes
// through and reaches the fuzzer.
std::optional<spi::Document> parse_document(std::string_view input, const std::string& path) {
  try {
    return spi::Document::fromString(text::to_valid_utf8(input), std::nullopt, path);
  } catch (const errors::Error&) {
    return std::nullopt;
  }
}

void lint_document(std::string_view input, std::string_view name,
                   const core::LinterConfig& config) {
  const std::string content = text::to_valid_utf8(input);
  const auto document = parse_document(content, write_scratch_file(name, content));
  if (!document) return;

  const spi::Diagnostics findings = core::Linter::Builder(config).build().lint(*document);
  check_findings(findings);
  RangeChecker ranges(*document, content);
  // To Markdown's line checks, a lone carriage return ends no line.
  const bool lines_agree = document->format() != "markdown" || content.find('\r') == content.npos;
  for (const spi::Diagnostic& finding : findings) {
    if (finding.range && lines_agree) ranges.check(*finding.range);
  }
  ranges.lookUp(*document->root(), "$");
}

}  // namespace fuzz
