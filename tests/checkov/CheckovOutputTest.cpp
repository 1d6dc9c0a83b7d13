/*
 * Literal scanner output goes through CheckovOutputParser and then DiagnosticMapper, and the tests
 * compare the diagnostics that come out. The helpers compose: failing wraps the JSON of a check in
 * a minimal report, and findings_in runs both stages. The ordering test also looks at the parser's
 * result alone, because passed checks are still visible there.
 */
#include <gtest/gtest.h>

#include "checkov/CheckovOutputParser.h"
#include "checkov/DiagnosticMapper.h"
#include "support/Helpers.h"
#include "support/Printers.h"

namespace vostrela::checkov {
namespace {

using enum spi::Severity;
using spi::Diagnostic;
using spi::Diagnostics;

std::string failing(const std::string& checks) {
  return R"({"results": {"failed_checks": [)" + checks + "]}}";
}

Diagnostics findings_in(const std::string& output) {
  return DiagnosticMapper::map(CheckovOutputParser::parse(output));
}

TEST(CheckovOutput, MapsEachMemberOfAFailedCheck) {
  // Expected finding for a check that has nothing but a line range; both columns are fixed at 1.
  const auto lines = [](int start, int end) {
    return Diagnostic{WARN, {}, "null", {}, spi::SourceRange{start, 1, end, 1}};
  };
  // The fallback result: WARN, no rule id, and the text "null" in place of the missing name.
  const Diagnostic bare{WARN, {}, "null"};
  // Severity ignores case but is not trimmed, so "hIgh" gives ERROR while " HIGH" falls back to
  // WARN. Line numbers are cut to whole ones (9.9 becomes 9), text is accepted ("3"), and 1e99
  // becomes 0. A range of two zeros or of one entry is dropped, and a third entry is ignored.
  const std::pair<std::string, Diagnostic> cases[] = {
      {R"({"check_id": "C1", "check_name": "Be safe", "severity": "hIgh", "file_path": "/a.tf",
           "guideline": "https://g", "file_line_range": [12, 20, 30]})",
       {ERROR, "C1", "Be safe (https://g)", "/a.tf", spi::SourceRange{12, 1, 20, 1}}},
      {R"({"check_id": 7, "check_name": [], "file_path": null})", {WARN, "7", ""}},
      {R"({"guideline": "g"})", {WARN, {}, "null (g)"}},
      {R"({"guideline": " \t"})", bare},
      {R"({"severity": "CRITICAL"})", {ERROR, {}, "null"}},
      {R"({"severity": "low"})", {INFO, {}, "null"}},
      {R"({"severity": "INFO"})", bare},
      {R"({"severity": " HIGH"})", bare},
      {R"({"file_line_range": [9.9, "3"]})", lines(9, 3)},
      {R"({"file_line_range": [2, 1e99]})", lines(2, 0)},
      {R"({"file_line_range": [0, 0]})", bare},
      {R"({"file_line_range": [5]})", bare},
      {"42", bare},
  };
  for (const auto& [check, expected] : cases) {
    EXPECT_EQ(findings_in(failing(check)), Diagnostics{expected}) << check;
  }
}

TEST(CheckovOutput, ListsPassedBeforeFailedChecksReportByReport) {
  const auto checks = CheckovOutputParser::parse(R"([
      {"results": {"failed_checks": [{"check_id": "b"}], "passed_checks": [{"check_id": "a"}]}},
      {"results": null}, 3,
      {"results": {"passed_checks": {"check_id": "x"}, "failed_checks": [{"check_id": "c"}]}}])");
  // Within a report, passed "a" precedes failed "b" although the JSON has them the other way
  // round. A null result, the bare 3 and a passed_checks that is an object instead of an array add
  // nothing and do not stop the reading.
  const CheckovOutputParser::Results expected = {
      {"a", {}, "PASSED"}, {"b", {}, "FAILED"}, {"c", {}, "FAILED"}};
  EXPECT_EQ(checks, expected);
  // The mapper drops "a", since a passed check is no finding.
  EXPECT_EQ(DiagnosticMapper::map(checks), (Diagnostics{{WARN, "b", "null"}, {WARN, "c", "null"}}));
}

TEST(CheckovOutput, FindsTheReportAmongLogLines) {
  // Cutting the first brace and putting it back with a line feed leaves it on a line of its own.
  // The inner {} also fills a line, so a search that starts there would find valid JSON that is no
  // report.
  const std::string report = "{\n" + failing("\n{}\n").substr(1);
  const std::string outputs[] = {
      " \n " + report + " and then some text",
      "2026-01-01 10:00:00,000 [MainThread  ] [WARNI]  no {x}\n" + report,
      "[1] started\n[]\n{}\n{broken\n[\n" + report + "\ndone\n",
      "{\"level\": \"warn\", \"results\": 0}\n{\n  \"other\": 1\n}\n[\n" + report + "\n]",
      support::repeat("[WARN] {x} is unset\n{\"level\": \"warn\"}\n", 5000) + report,
  };
  for (const std::string& output : outputs) {
    // The label is cut to 100 characters because the last output runs to 10,000 log lines.
    EXPECT_EQ(findings_in(output), (Diagnostics{{WARN, {}, "null"}})) << output.substr(0, 100);
  }
  // Each such line costs a parse, so the search ends somewhere.
  EXPECT_EQ(findings_in(support::repeat("{ \"x\n", 100'001) + report), Diagnostics());
}

}  // namespace
}  // namespace vostrela::checkov
