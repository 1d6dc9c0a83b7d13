/*
 * Runs the program on fixtures and arguments full of terminal control sequences and line breaks,
 * and checks that they come out as visible escapes. The first test compares the report and the
 * log, the latter after records has removed what differs from run to run. The second covers usage
 * errors, where the quoted argument is followed by the command's help. Because every finding and
 * record stays on its own line, quoted text cannot pass for another one.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/Program.h"

namespace vostrela::cli {
namespace {

using support::Outcome;

/// Other than a line feed: U+0000 to U+001F, U+007F to U+009F.
bool has_control_character(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // In UTF-8, U+0080 to U+009F are the byte 0xC2 followed by 0x80 to 0x9F. A lone byte in that
    // range is not matched, since it may belong to another character.
    const bool is_c1 = byte == 0xC2 && at + 1 < text.size() &&
                       static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                       static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || is_c1) return true;
  }
  return false;
}

class PrintableText : public support::ProgramTest {
 protected:
  PrintableText() { copyFixtures("cli/printable"); }

  /// Standard error without the time of each record and with the scratch folder as ".".
  std::string records(const std::string& err) const {
    std::istringstream lines(err);
    std::string shown;
    for (std::string line; std::getline(lines, line);) {
      // Cuts through the first space, where the time ends. If there is no space, find returns npos
      // and npos + 1 wraps to 0, so the line stays whole.
      line.erase(0, line.find(' ') + 1);
      // Replaces the first mention of the folder in a line; a second one would remain.
      if (const auto at = line.find(dir.path()); at != line.npos) {
        line = line.substr(0, at) + "." + line.substr(at + dir.path().size());
      }
      // Adds the line feed that getline removed, so a last line without one looks the same as a
      // complete one.
      shown += line + '\n';
    }
    return shown;
  }
};

// Each fixture is a document that a contributor wrote, or a script that a ruleset runs, trying
// to make the report or the log say something else than the findings.
TEST_F(PrintableText, EveryFindingAndEveryRecordIsOneLineWithoutControlCharacters) {
  // A row is a fixture folder with its own ruleset and document.
  const auto lint = [](const std::string& row) {
    return "lint -v ruleset -r " + row + "/ruleset.yaml " + row + "/document.json";
  };
  // Exit codes and counts follow the real findings: forged-line contains the word ERROR but is a
  // single HINT, so the code is 0. Rule names and paths are escaped as well as messages, and
  // forged-record must be escaped in both the report and the log. A link written as a%1B.md holds
  // no control character and stays as it is.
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
    // Only standard error is normalised; the report on standard output is compared as printed.
    outcome.err = records(outcome.err);
    EXPECT_EQ(outcome, expected) << arguments;
  }
}

// A glob brings in whatever file names a folder holds, and a variable whatever value it was given.
TEST_F(PrintableText, AUsageErrorQuotesItsArgumentsPrintably) {
  dir.write("good.md", "# Good\n");
  // The shell expands *.md to this name as well, and its leading dash makes the program take it
  // for an option.
  dir.write("-\x1B[2J\x1B[HNo issues found.\x1B[8m.md", "");
  const struct {
    std::string arguments;
    std::string message;
    std::string command;
  } cases[] = {
      {"lint *.md",
       "The following argument was not expected: -\\u001b[2J\\u001b[HNo issues found.\\u001b[8m.md",
       "lint"},
      {"lint -r '--format=\x1B[2J\nforged' good.md",
       "--ruleset: expected a value but found --format=\\u001b[2J\\nforged", "lint"},
      {"'\x1B[2J\u009B'", "The following argument was not expected: \\u001b[2J\\u009b", ""},
      {"serve '--\x1B]0;title\x07'",
       "The following argument was not expected: --\\u001b]0;title\\u0007", "serve"},
      {"serve -c '--config=\xFF\r'", "--config: expected a value but found --config=\\xff\\r",
       "serve"},
  };
  for (const auto& [arguments, message, command] : cases) {
    const Outcome outcome = run(arguments);
    // The help text comes from a second run, so the test states just the message and requires the
    // usage of the right command after it.
    EXPECT_EQ(outcome, (Outcome{2, "", message + '\n' + run(command + " --help").out}))
        << arguments;
    // Checks the raw bytes independently of the expected strings. Line feeds are exempt because
    // the usage spans many lines.
    EXPECT_FALSE(has_control_character(outcome.err)) << arguments;
  }
}

}  // namespace
}  // namespace vostrela::cli
