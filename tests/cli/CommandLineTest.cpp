/*
 * Runs the command-line program on fixture files in a scratch folder and compares exit code,
 * standard output and standard error. Arguments pass through a shell, so quotes and redirections
 * in them take effect. Exit codes follow the worst finding, while usage errors, unreadable files
 * and a lost report end with a message on standard error. Tests write the extra files they need
 * before they call run or expectOutcomes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/Files.h"
#include "support/Helpers.h"
#include "support/Program.h"

namespace vostrela::cli {
namespace {

using support::contains;
using support::failure;
using support::kClean;
using support::Outcome;

// Outcome for number-key.yaml as the sole source of findings; a warning without an error means
// exit code 1.
const Outcome kWarning{1, "WARN [non-string-key]: Non-string YAML key: 404\n\n1 issue(s) found.\n"};

class CommandLine : public support::ProgramTest {
 protected:
  // GoogleTest builds a fixture object per test, so the files are copied for every test.
  CommandLine() { copyFixtures("cli"); }
};

TEST_F(CommandLine, PrintsVersionAndHelp) {
  // The full help texts are taken from the program and compared with other ways to ask for them,
  // so a change of wording touches just the phrases checked here. Help also wins over a file that
  // does not exist.
  const Outcome root = run("");
  EXPECT_TRUE(contains(root.out, "Polyglot spec linting engine")) << root;
  EXPECT_TRUE(contains(root.out, "Start an MCP server exposing Vostrela linting tools")) << root;
  const Outcome lint = run("lint -h");
  EXPECT_TRUE(contains(lint.out, "--default-schema-validator <defaultSchemaValidator>")) << lint;
  expectOutcomes({
      {"--version", {0, "vostrela 1.0.0-beta3\n"}},
      {"-V", {0, "vostrela 1.0.0-beta3\n"}},
      {"lint --version", {0}},
      {"serve -V", {0}},
      {"--help", {0, root.out}},
      {"lint --help absent.json", {0, lint.out}},
  });
}

TEST_F(CommandLine, AUsageErrorPrintsTheUsageOnStandardError) {
  // Errors after "lint" show that command's usage, others the general one; "LINT" is no command
  // because case counts. An option that lacks its value does not swallow the option after it, and
  // -f may be given once, whereas -v may be repeated.
  const std::pair<const char*, const char*> cases[] = {
      {"LINT clean.json", "Usage: vostrela [OPTIONS]"},
      {"--unknown", "Usage: vostrela [OPTIONS]"},
      {"lint", "Usage: vostrela lint"},
      {"lint --unknown clean.json", "Usage: vostrela lint"},
      {"lint clean.json -f", "Usage: vostrela lint"},
      {"lint -v -r clean.json clean.json", "Usage: vostrela lint"},
      {"lint -f --ruleset=r.yml clean.json", "Usage: vostrela lint"},
      {"lint -f json -f text clean.json", "Usage: vostrela lint"},
  };
  for (const auto& [arguments, usage] : cases) {
    const Outcome outcome = run(arguments);
    // Standard output must stay empty, so that whoever reads the report from it does not get usage
    // text instead.
    EXPECT_TRUE(outcome.code == 2 && outcome.out.empty() && contains(outcome.err, usage))
        << arguments << ": " << outcome;
  }
}

TEST_F(CommandLine, ReportsAllFilesInTheirOrder) {
  // Findings follow the order of the arguments, and a file named twice is linted twice. Two
  // warnings and one error give exit code 2.
  expectOutcomes({
      {"lint '" VOSTRELA_SOURCE_DIR "/examples/service.yaml'", kClean},
      {"lint -v wellformedness clean.json clean.xml", kClean},
      {"lint -v wellformedness number-key.yaml duplicate.json number-key.yaml",
       {2,
        "WARN [non-string-key]: Non-string YAML key: 404\n"
        "ERROR [duplicate-key]: Duplicate key: name\n"
        "WARN [non-string-key]: Non-string YAML key: 404\n\n3 issue(s) found.\n"}},
      {"lint -v wellformedness bom.json",
       {1, "WARN [utf8-bom]: File starts with UTF-8 BOM (byte order mark)\n\n1 issue(s) found.\n"}},
  });
}

TEST_F(CommandLine, OptionsChooseTheReportAndTheValidators) {
  dir.write("shallow.yml", "validators: [wellformedness]\nconfig: {wellformedness: {maxDepth: 1}}");
  // The name "none" selects no validator. Values of -v are split at commas and add up over
  // repeated options, and unknown names are ignored; they are not trimmed, so " wellformedness"
  // matches nothing. A config file replaces -v: shallow.yml switches on wellformedness with depth
  // 1 despite "-v none". Format names ignore case, and "xml" ends in the text report.
  expectOutcomes({
      {"lint -v none -f JSON clean.json", {0, "[ ]"}},
      {"lint -v none -f=json clean.json", {0, "[ ]"}},
      {"lint -v none clean.json --format=xml", kClean},
      {"lint -v none,wellformedness -v other number-key.yaml", kWarning},
      {"lint -v 'none, wellformedness' number-key.yaml", kClean},
      {"lint -v none -c shallow.yml clean.json",
       {2,
        "ERROR [depth-limit-exceeded]: Document exceeds maximum depth of 1\n\n"
        "1 issue(s) found.\n"}},
  });
  EXPECT_TRUE(contains(run("lint -v none -f Sarif clean.json").out, "\"runs\""));
  EXPECT_TRUE(contains(run("lint -v none -f agent clean.json").out, "\"tokens\""));
}

TEST_F(CommandLine, NoFileIsMistakenForSomethingElse) {
  // These files are named like a list, a command and an option. The warning from number-key.yaml
  // shows that the arguments after them were still linted, and that an empty value after "=" does
  // not take the next argument.
  for (const char* name : {"[a,b]", "serve", "-h"}) dir.write(name, "{}");
  expectOutcomes({
      {"lint -v wellformedness '[a,b]' serve -- -h number-key.yaml", kWarning},
      {"lint -v wellformedness --default-schema-validator= number-key.yaml clean.json", kWarning},
  });
}

TEST_F(CommandLine, ABadFileIsOneErrorLineAndNoReport) {
  const std::string blank = "Document content must not be null or blank";
  const std::string too_deep = ": nesting is deeper than 1000 levels";
  // The extension chooses the parser whatever its case, and .bin is read as YAML. In latin1.yaml
  // the six bytes "a: caf" put the bad byte at offset 6. A million levels of nesting must meet the
  // limit of 1000 and not exhaust the stack.
  const struct {
    std::string name;
    std::string content;
    std::string reason;
  } cases[] = {
      {"empty.json", "", blank},
      {"blank.md", " \n\t\n", blank},
      {"latin1.yaml", "a: caf\xE9", "Invalid UTF-8 at byte offset 6"},
      {"zeros.bin", std::string(100, '\0'), "Failed to parse content as yaml"},
      {"yaml.JSON", "a: 1", "Failed to parse content as json"},
      {"entity.xml", "<!DOCTYPE r [<!ENTITY e SYSTEM 'clean.json'>]><r>&e;</r>",
       "Failed to parse content as xml"},
      {"deep.json", support::nested("[", "]", 1'000'000),
       "Failed to parse content as json" + too_deep},
      {"deep.yaml", support::nested("[", "]", 1'000'000),
       "Failed to parse content as yaml" + too_deep},
      {"deep.xml", support::nested("<a>", "</a>", 1'000'000),
       "Failed to parse content as xml" + too_deep},
      {"laughs.yaml", support::billion_laughs(30),
       "Failed to parse content as yaml: aliases expand to too much content"},
  };
  for (const auto& [name, content, reason] : cases) {
    dir.write(name, content);
    // The first file has a finding of its own, yet the expected outcome is the error alone: one
    // bad file discards the whole report.
    EXPECT_EQ(run("lint -v wellformedness number-key.yaml " + name),
              failure("failed to parse " + name + ": " + reason));
  }
}

TEST_F(CommandLine, ABadPathOrConfigurationIsOneErrorLineAndNoReport) {
  // Resizing gives the file a length one byte over the limit without writing a gigabyte of
  // content.
  std::filesystem::resize_file(dir.write("huge.json", ""), io::kMaxFileSize + 1);
  dir.write("broken.yml", "validators: [");
  dir.write("shape.yml", "config: {ruleset: rules.yml}");
  // The first bad file in order is the one named, so huge.json goes unmentioned after absent.json.
  // A missing config file is reported before a missing document.
  expectOutcomes({
      {"lint -v none clean.json absent.json huge.json", failure("file not found: absent.json")},
      {"lint .", failure("failed to parse .: Is a directory")},
      {"lint huge.json", failure("failed to parse huge.json: File is larger than 1 GiB")},
      {"lint -c absent.yml absent.json", failure("config file not found: absent.yml")},
      {"lint -c . clean.json", failure("Failed to load config: .")},
      {"lint -c broken.yml clean.json", failure("Failed to parse config YAML")},
      {"lint -c shape.yml clean.json",
       failure("Config entry 'ruleset' must be a mapping of properties")},
  });
}

TEST_F(CommandLine, ALostReportIsAFailureUnlessItsReaderLeft) {
  // With the read end closed, any write to this pipe fails as it does when a reader such as head
  // has quit.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  // Keeps the real standard input, which is put back at the end so that later tests in this
  // process still have it.
  const int saved_input = ::dup(STDIN_FILENO);
  ::dup2(ends[1], STDIN_FILENO);  // the shell can name only the first ten descriptors
  // The redirection >&0 sends the report into the broken pipe. That keeps exit code 1 from the
  // warning, whereas a full device is a failure with a message.
  expectOutcomes({
      {"lint -v wellformedness number-key.yaml >&0", {1}},
      {"lint -v none clean.json >/dev/full",
       failure("failed to write the report: No space left on device")},
  });
  ::dup2(saved_input, STDIN_FILENO);
  ::close(saved_input);
  ::close(ends[1]);
}

}  // namespace
}  // namespace vostrela::cli
