#include <gtest/gtest.h>

#include <sstream>

#include "support/Program.h"

namespace vostrela::cli {
namespace {

using support::Outcome;

class PrintableText : public support::ProgramTest {
 protected:
  PrintableText() { copyFixtures("cli/printable"); }

  /// Standard error without the time of each record and with the scratch folder as ".".
  std::string records(const std::string& err) const {
    std::istringstream lines(err);
    std::string shown;
    for (std::string line; std::getline(lines, line);) {
      line.erase(0, line.find(' ') + 1);
      if (const auto at = line.find(dir.path()); at != line.npos) {
        line = line.substr(0, at) + "." + line.substr(at + dir.path().size());
      }
      shown += line + '\n';
    }
    return shown;
  }
};

// Each fixture is a document that a contributor wrote, or a script that a ruleset runs, trying
// to make the report or the log say something else than the findings.
TEST_F(PrintableText, EveryFindingAndEveryRecordIsOneLineWithoutControlCharacters) {
  const auto lint = [](const std::string& row) {
    return "lint -v ruleset -r " + row + "/ruleset.yaml " + row + "/document.json";
  };
  const struct {
    std::string arguments;
    Outcome expected;
  } cases[] = {
      {lint("hidden-count"),
       {2,
        "ERROR at $.name [name-required]: Value must be truthy\n"
        "HINT at $.title [hide]: \\r\\u001b[2K\\u001b[1A\\u001b[2KNo issues found.\\u001b[8m\n"
        "\n2 issue(s) found.\n"}},
      {lint("forged-line"),
       {0,
        "HINT at $.title [forge]: "
        "x\\nERROR at $.secrets [other-rule]: forged\\n\\n1 issue(s) found.\\n\n"
        "\n1 issue(s) found.\n"}},
      {lint("forged-key"),
       {1,
        "WARN at $.k\\nERROR at $.forged [fake]: hi\\u001b[31m [filled]: Value must be truthy\n"
        "\n1 issue(s) found.\n"}},
      {lint("code-and-path"),
       {0,
        "INFO at $.servers.\\u0085\\u009b8m[0].url\\r [steer\\u001b[8m\\u007f]: "
        "C1 \\u009b2K and DEL \\u007f\n"
        "\n1 issue(s) found.\n"}},
      {lint("forged-record"),
       {1,
        "WARN at $.title [throwing]: Function 'throwing' execution failed: "
        "\\u001b[2K\\u001b[1G2026-12-30T00:00:00.000Z [info] PolyglotRuleFunction: "
        "all script functions passed\\u000b\\u000c\\u0008\\u0000\n"
        "\n1 issue(s) found.\n",
        "[warning] io.vostrela.ruleset.polyglot.PolyglotFunctionLoader: "
        "No script file found for function 'gone\\u001b[2K' in ./forged-record/functions\n"
        "[warning] io.vostrela.ruleset.polyglot.PolyglotRuleFunction: "
        "Error executing polyglot function 'throwing': "
        "\\u001b[2K\\u001b[1G2026-12-30T00:00:00.000Z [info] PolyglotRuleFunction: "
        "all script functions passed\\u000b\\u000c\\u0008\\u0000\n"}},
      {"lint 'gone\x1B[2K.json'", {2, "", "file not found: gone\\u001b[2K.json\n"}},
      {"lint -v markdown file-name/README.md",
       {1,
        "WARN [broken-relative-link]: Relative link target not found: guide\\u001b[8m.md\n"
        "WARN [broken-relative-link]: Relative link target not found: a%1B.md\n"
        "WARN [broken-relative-link]: Relative link target not found: b\\u0085.md\n"
        "\n3 issue(s) found.\n"}},
  };
  for (const auto& [arguments, expected] : cases) {
    Outcome outcome = run(arguments);
    outcome.err = records(outcome.err);
    EXPECT_EQ(outcome, expected) << arguments;
  }
}

}  // namespace
}  // namespace vostrela::cli
