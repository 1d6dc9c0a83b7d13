/*
 * Finds the scanner's JSON report amid log lines and turns its checks into CheckResult values.
 * findReport tries each likely line as JSON alone and then, within limits, together with
 * everything after it; parseRoot flattens the tree it returns, with passed checks before failed
 * ones in each entry. parse joins both steps, but its empty result does not tell a missing report
 * from one without checks, so a caller that needs the difference calls the two itself.
 */
#include "checkov/CheckovOutputParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "json/Readers.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::checkov {
namespace {

// Each attempt copies the rest of the output, which would otherwise take quadratic time.
constexpr int kMaxMultiLineAttempts = 100;
// Each line that may start a report costs a parse: 128 MiB of them took minutes.
constexpr int kMaxCandidateLines = 100'000;

/// Passes over most log lines, such as "[WARNING] ...", without reading them as JSON.
bool may_start_report(std::string_view line) {
  // A "[" counts with a "{" on the same line, or alone as the opening of an indented array. "[]"
  // is passed over, which loses nothing because is_report refuses an empty array too.
  if (line.starts_with('{')) return true;
  return line.starts_with('[') && (line.find('{') != line.npos || text::is_blank(line.substr(1)));
}

/// Tells the first line of a JSON text from a log line such as "[WARNING] {x} is unset".
bool may_continue(std::string_view line) {
  // Guards the costly multi-line attempt: in "[WARNING] {x}" the first other character is "W", so
  // the answer is no, while a lone "{" passes.
  const std::size_t first_name = line.find_first_not_of("[{ \t");
  return first_name == line.npos || line[first_name] == '"';
}

// A log line may be valid JSON as well, so the shape decides. One matching element makes an array
// a report.
bool is_report(json::Value value) {
  if (value.isArray()) return std::ranges::any_of(value.elements(), is_report);
  // With nothing to scan, the scanner prints only the counts.
  const bool is_bare_summary = value["passed"].isNumber() && value["failed"].isNumber();
  return is_bare_summary || value["results"].isObject() || value["summary"].isObject();
}

std::optional<json::Tree> read_leading_value(std::string_view text) {
  try {
    return json::read_json(std::string(text));
  } catch (const json::ParseError&) {
    return std::nullopt;
  }
}

// Takes a number or its text form: " 12 " gives 12, "12a" gives 0 for its unread rest, and 12.9 is
// cut to 12.
std::int32_t line_number(json::Value item) {
  double number = item.asDouble();
  if (const std::string_view digits = text::trim(item.asString()); !digits.empty()) {
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, number).ptr != end) return 0;
  }
  // Casting a double beyond the target's range is undefined, so 3000000000 becomes 0; NaN fails
  // the comparison and becomes 0 too.
  const bool fits = std::fabs(number) <= std::numeric_limits<std::int32_t>::max();
  return fits ? static_cast<std::int32_t>(number) : 0;
}

}  // namespace

CheckovOutputParser::Results CheckovOutputParser::parse(std::string_view text) {
  const auto report = findReport(text);
  return report ? parseRoot(report->root()) : Results();
}

std::optional<json::Tree> CheckovOutputParser::findReport(std::string_view text) {
  int attempts = 0;
  int candidates = 0;
  for (text = text::strip_leading(text::without_byte_order_mark(text)); !text.empty();) {
    const std::string_view line = text.substr(0, text.find('\n'));
    if (may_start_report(line)) {
      if (++candidates > kMaxCandidateLines) return std::nullopt;
      auto value = read_leading_value(line);
      // The order of these conditions matters: attempts grows just for lines that failed alone and
      // look like JSON. Once the attempts are used up, a report on a single line can still be
      // found.
      if (!value && may_continue(line) && attempts++ < kMaxMultiLineAttempts) {
        value = read_leading_value(text);
      }
      if (value && is_report(value->root())) return value;
    }
    // The last line may lack its newline; with 2 bytes left, min(3, 2) keeps remove_prefix within
    // the text.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
  }
  return std::nullopt;
}

CheckovOutputParser::Results CheckovOutputParser::parseRoot(json::Value root) {
  if (!root.isArray()) return parseCheckovEntry(root);
  Results results;
  for (const json::Value entry : root.elements()) {
    std::ranges::move(parseCheckovEntry(entry), std::back_inserter(results));
  }
  return results;
}

CheckovOutputParser::Results CheckovOutputParser::parseCheckovEntry(json::Value entry) {
  Results results;
  parseResultArray(entry["results"]["passed_checks"], kPassed, results);
  parseResultArray(entry["results"]["failed_checks"], kFailed, results);
  return results;
}

void CheckovOutputParser::parseResultArray(json::Value checks, std::string_view result,
                                           Results& results) {
  for (const json::Value check : checks.elements()) results.push_back(parseCheck(check, result));
}

CheckResult CheckovOutputParser::parseCheck(json::Value check, std::string_view result) {
  // Fewer than two entries leave both lines at 0, which DiagnosticMapper takes as no position.
  const auto lines = check["file_line_range"].elements();
  const bool has_lines = lines.size() >= 2;
  return {.checkId = textOrNull(check, "check_id"),
          .checkName = textOrNull(check, "check_name"),
          .result = std::string(result),
          .severity = textOrNull(check, "severity"),
          .filePath = textOrNull(check, "file_path"),
          .startLine = has_lines ? line_number(lines[0]) : 0,
          .endLine = has_lines ? line_number(lines[1]) : 0,
          .guidelineUrl = textOrNull(check, "guideline")};
}

std::optional<std::string> CheckovOutputParser::textOrNull(json::Value check,
                                                           std::string_view member) {
  const json::Value value = check[member];
  if (value.isMissing() || value.isNull()) return std::nullopt;
  return value.text();
}

}  // namespace vostrela::checkov
