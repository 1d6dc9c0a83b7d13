/*
 * Renders findings with the text, JSON, SARIF and agent formatters and compares the strings
 * exactly. One shared sample is held against stored reports, while empty input, hostile text and
 * the wording of suggestions have their expectations inline.
 */
#include <gtest/gtest.h>

#include "SampleFindings.h"
#include "core/AgentFormatter.h"
#include "core/JsonFormatter.h"
#include "core/SarifFormatter.h"
#include "core/TextFormatter.h"
#include "io/Files.h"

namespace vostrela::core {
namespace {

// The comparison is byte for byte, so a change in spacing or key order also needs a new stored
// report.
std::string golden(const std::string& name) {
  return io::read_file(VOSTRELA_SOURCE_DIR "/tests/fixtures/core/" + name);
}

TEST(Formatters, MatchTheGoldenReports) {
  EXPECT_EQ(TextFormatter().format(sample_findings()), golden("report.txt"));
  EXPECT_EQ(JsonFormatter().format(sample_findings()), golden("report.json"));
  EXPECT_EQ(SarifFormatter().format(sample_findings()), golden("report.sarif"));
  EXPECT_EQ(AgentFormatter().format(sample_findings()), golden("report.agent.json"));
}

TEST(Formatters, ReportThatNothingWasFound) {
  EXPECT_EQ(TextFormatter().format({}), "No issues found.\n");
  EXPECT_EQ(JsonFormatter().format({}), "[ ]");
  EXPECT_EQ(AgentFormatter().format({}), R"({
  "diagnostics" : [ ],
  "summary" : {
    "errors" : 0,
    "warnings" : 0,
    "info" : 0
  },
  "tokens" : 25
})");
}

TEST(TextFormatter, KeepsEachFindingOnOneLineWhateverItQuotes) {
  // Control characters and line breaks are escaped in code, message and path alike. A tab is the
  // exception and stays, and the invalid byte 0xFF becomes \xff.
  const spi::Diagnostics forged = {
      {spi::Severity::HINT, "a\rb", "\r\x1B[2K\x1B[1ANo issues found.\x1B[8m", "$.k\nERROR at $.x"},
      {spi::Severity::WARN, "\x7F", "x\n\n1 issue(s) found.\n", "$\u0085\t\xFF"},
  };
  EXPECT_EQ(
      TextFormatter().format(forged),
      "HINT at $.k\\nERROR at $.x [a\\rb]: \\r\\u001b[2K\\u001b[1ANo issues found.\\u001b[8m\n"
      "WARN at $\\u0085\t\\xff [\\u007f]: x\\n\\n1 issue(s) found.\\n\n"
      "\n2 issue(s) found.\n");
}

TEST(AgentFormatter, DerivesSuggestionsFromTheWording) {
  // "Must not" and "should not" come first and keep the message as it is. "Missing" beats
  // "invalid" and names the trimmed text after the first colon: "\tName: x " gives "Name: x". With
  // nothing after the colon the whole message is used in lower case, but a single space there
  // leaves "Add the " with no name. Lower-casing also covers É.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"field must not be missing: name", "Fix: field must not be missing: name"},
      {"It should not", "Fix: It should not"},
      {"invalid or missing field: \tName: x ", "Add the Name: x"},
      {"Missing:", "Add the missing:"},
      {"Missing: ", "Add the "},
      {"Invalid UTF-8 byte at offset 12", "Correct the invalid utf-8 byte at offset 12"},
      {":invalid: É", "Correct the :invalid: é"},
      {"MISSING", std::nullopt},
  };
  for (const auto& [message, suggestion] : cases) {
    EXPECT_EQ(AgentFormatter::deriveSuggestion({spi::Severity::WARN, "", message}), suggestion);
  }
}

}  // namespace
}  // namespace vostrela::core
