/*
 * Checks a parsed document and then, if it came from a file that can be read a second time, the
 * raw bytes of that file. Depth and size are measured on the parsed tree; the byte order mark,
 * encoding, tabs and keys are looked for in the bytes. The checks append to one shared list, which
 * is returned in the order in which they ran. Apart from a null root and a failed read, no finding
 * keeps the later checks from running.
 */
#include "wellformedness/WellformednessValidator.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <utility>
#include <vector>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/RepeatedNames.h"
#include "json/Tokens.h"
#include "spi/Formats.h"
#include "text/Unicode.h"
#include "text/Utf8.h"
#include "wellformedness/NonStringKey.h"

namespace vostrela::wellformedness {
namespace {

using spi::Severity;

// The depth findings are all equal and the linter keeps one, so millions would only fill memory.
constexpr std::size_t kMaxDepthFindings = 10'000;

/// Looks for a file's first duplicate key, and in YAML for its first non-string key, in one scan.
class KeyFinder final : private json::TokenHandler {
 public:
  // The whole scan runs here, and the accessors only hand out its results. What was found before a
  // parse error stays and is reported.
  KeyFinder(const std::string& bytes, bool is_yaml) : isYaml_(is_yaml) {
    try {
      is_yaml ? json::scan_yaml(bytes, *this) : json::scan_json(bytes, *this);
    } catch (const json::ParseError&) {
      // Malformed text is the reader's to report, and most files are not JSON at all.
    }
  }

  const std::optional<std::string>& nonString() const { return nonString_; }
  std::optional<std::string> duplicate() const {
    if (const auto& repeated = repeats_.found()) return repeated->name;
    return std::nullopt;
  }

 private:
  bool onToken(const json::Token& token) override {
    // Called ahead of the conditions below, so that no short circuit can keep a token from it.
    const bool more_repeats = repeats_.follow(token);
    const bool is_name = token.kind == json::TokenKind::Name;
    if (is_name && isYaml_ && !nonString_ && token.typedByText && isNonStringKey(token.name)) {
      nonString_ = token.name;
    }
    // A JSON scan goes on only as long as `follow` asks for more; a YAML scan also goes on until
    // it has a non-string key.
    return more_repeats || (isYaml_ && !nonString_);
  }

  bool isYaml_;
  json::RepeatedNames repeats_;
  std::optional<std::string> nonString_;
};

/// The first fault in the byte structure; which characters the bytes encode is not examined.
std::optional<std::string> find_encoding_fault(std::string_view bytes) {
  for (std::size_t at = text::skip_ascii(bytes, 0); at < bytes.size();) {
    // The leading one bits of a first byte give the length of its sequence: 0xC3 is 11000011 and
    // starts two bytes. A single one bit marks a continuation byte out of place, and more than
    // four start nothing.
    const std::size_t length = std::countl_one(static_cast<unsigned char>(bytes[at]));
    if (length < 2 || length > 4) return "Invalid UTF-8 byte at offset " + std::to_string(at);
    const std::size_t end = at + length;
    // Tested before the loop, which would otherwise read past the last byte.
    if (end > bytes.size()) return "Truncated UTF-8 sequence at offset " + std::to_string(at);
    // Stepping before the test leaves out the lead byte, and after a good sequence `at` equals
    // `end`.
    while (++at < end) {
      if (!text::is_continuation_byte(bytes[at])) {
        return "Invalid UTF-8 continuation byte at offset " + std::to_string(at);
      }
    }
    at = text::skip_ascii(bytes, end);
  }
  return std::nullopt;
}

// A pipe or a device has given its content away, and opening it again can block for ever.
bool can_read_again(const std::string& path) {
  // A system call takes a path only up to its first NUL, and so could open another file than the
  // one named.
  if (path.find('\0') != std::string::npos) {
    throw errors::InvalidArgumentError("Source path contains a NUL character");
  }
  std::error_code ignored;
  // This overload reports through the error code instead of throwing, so a path whose status
  // cannot be had is simply not read again.
  const auto status = std::filesystem::status(path, ignored);
  return std::filesystem::exists(status) && !std::filesystem::is_other(status);
}

}  // namespace

spi::Diagnostics WellformednessValidator::validate(const spi::Document& document) const {
  const auto root = document.root();
  if (!root) return {{Severity::ERROR, "null-root", "Document root is null"}};

  spi::Diagnostics found;
  if (root->isMissing() || root->isNull()) {
    found.push_back({Severity::WARN, "empty-document", "Document is empty"});
  }
  // The root is at depth 1, so a maximum of 1 admits only a root without children.
  checkDepth(*root, 1, found);
  checkSize(*root, found);
  if (const auto& path = document.sourcePath(); path && can_read_again(*path)) {
    checkRawContent(*path, document.sourceText(), found);
  }
  return found;
}

void WellformednessValidator::checkDepth(json::Value node, std::int64_t depth,
                                         spi::Diagnostics& found) const {
  // Nothing below a node that is too deep is visited, so a branch gives one finding, at its first
  // excess level. With a maximum of 2, `{a: {b: 1}}` has its 1 at depth 3 and is reported once.
  if (depth > maxDepth_) {
    // The cap counts whatever is in the list already, and it holds for depth findings only: the
    // later checks still add theirs.
    if (found.size() >= kMaxDepthFindings) return;
    found.push_back({Severity::ERROR, "depth-limit-exceeded",
                     "Document exceeds maximum depth of " + std::to_string(maxDepth_)});
    return;
  }
  for (const json::Member& member : node.members()) checkDepth(member.value, depth + 1, found);
  for (const json::Value element : node.elements()) checkDepth(element, depth + 1, found);
}

void WellformednessValidator::checkSize(json::Value root, spi::Diagnostics& found) const {
  const std::int64_t count = countNodes(root);
  // A document of exactly the maximum size passes.
  if (count <= maxSize_) return;
  found.push_back({Severity::ERROR, "size-limit-exceeded",
                   "Document exceeds maximum size of " + std::to_string(maxSize_) +
                       " nodes (found " + std::to_string(count) + ")"});
}

// Counts values and not names, also below the depth limit: `{a: [1, 2]}` has 4 nodes, which are
// the root, the list and its two numbers.
std::int64_t WellformednessValidator::countNodes(json::Value node) {
  const auto count_child = [](json::Value child) {
    // Scalars and empty containers count as one without a further call.
    return child.size() == 0 ? 1 : countNodes(child);
  };
  std::int64_t count = 1;
  for (const json::Member& member : node.members()) count += count_child(member.value);
  for (const json::Value element : node.elements()) count += count_child(element);
  return count;
}

void WellformednessValidator::checkRawContent(const std::string& path,
                                              const std::string* parsed_text,
                                              spi::Diagnostics& found) {
  // The file has rarely changed since it was parsed, and then a second copy would be wasted.
  std::optional<std::string> fresh;
  try {
    if (parsed_text == nullptr || !io::file_holds(path, *parsed_text)) fresh = io::read_file(path);
  } catch (const errors::IoError& error) {
    found.push_back(
        {Severity::ERROR, "read-error", "Cannot read file: " + errors::describe(error)});
    return;
  }
  // `fresh` is empty only if there was a parsed text and the file still holds it, so the pointer
  // is not null when it is used.
  const std::string& bytes = fresh ? *fresh : *parsed_text;
  checkEncoding(bytes, found);
  const bool is_yaml = isYamlFile(path);
  if (is_yaml) checkTabIndentation(bytes, found);
  checkKeys(bytes, is_yaml, found);
}

void WellformednessValidator::checkEncoding(std::string_view bytes, spi::Diagnostics& found) {
  if (bytes.starts_with(text::kByteOrderMark)) {
    found.push_back({Severity::WARN, "utf8-bom", "File starts with UTF-8 BOM (byte order mark)"});
  }
  // A byte order mark is valid UTF-8 and does not count as a fault here as well.
  if (auto fault = find_encoding_fault(bytes)) {
    found.push_back({Severity::ERROR, "invalid-encoding", std::move(fault)});
  }
}

bool WellformednessValidator::isYamlFile(std::string_view path) {
  return spi::Document::detectFormatFromSourcePath(path) == spi::Formats::kYaml;
}

void WellformednessValidator::checkTabIndentation(std::string_view bytes, spi::Diagnostics& found) {
  std::size_t tab = bytes.find('\t');
  // Passes over tabs that are not the first character of their line. The comparison with 0 has to
  // come before `bytes[tab - 1]`, which needs a character ahead of the tab.
  while (tab != std::string_view::npos && tab != 0 && bytes[tab - 1] != '\n') {
    tab = bytes.find('\t', tab + 1);
  }
  if (tab == std::string_view::npos) return;
  const auto line = std::ranges::count(bytes.substr(0, tab), '\n') + 1;
  found.push_back({Severity::ERROR, "tab-indentation",
                   "Tab character used for indentation at line " + std::to_string(line)});
}

void WellformednessValidator::checkKeys(const std::string& bytes, bool is_yaml,
                                        spi::Diagnostics& found) {
  const KeyFinder keys(bytes, is_yaml);
  // Empty for JSON, where the finder does not look for such keys.
  if (const auto& key = keys.nonString()) {
    found.push_back({Severity::WARN, "non-string-key", "Non-string YAML key: " + *key});
  }
  if (const auto& key = keys.duplicate()) {
    found.push_back({Severity::ERROR, "duplicate-key", "Duplicate key: " + *key});
  }
}

}  // namespace vostrela::wellformedness
