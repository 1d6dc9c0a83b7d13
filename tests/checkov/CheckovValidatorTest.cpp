/*
 * A shell script written to a temporary folder plays the scanner, which puts arguments, exit
 * status, output and timing under the test's control. The usual path is scan: it installs a
 * script, creates a validator whose checkovPath points to it, and validates one small pod
 * document. Tests then compare the diagnostics or a file that the script left behind. One test
 * calls CheckovRunner directly to see its raw result, and the last goes through the command-line
 * program.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "checkov/CheckovRunner.h"
#include "checkov/CheckovValidatorFactory.h"
#include "support/Helpers.h"
#include "support/Printers.h"
#include "support/Program.h"

namespace vostrela::checkov {
namespace {

using spi::Diagnostics;
using spi::PropertyList;
using spi::PropertyMap;
using namespace std::string_literals;

// This is a shell command for use inside the scripts, not a path; the single quotes keep a source
// folder with spaces in one word.
const std::string kPrintReport =
    "/bin/cat '" VOSTRELA_SOURCE_DIR "/tests/fixtures/checkov/report.json'";
const Diagnostics kReported = {{spi::Severity::ERROR, "POD_2", "The container is not privileged",
                                "/pod.yaml", spi::SourceRange{1, 1, 2, 1}}};

Diagnostics execution_error(const std::string& message) {
  return {{spi::Severity::ERROR, "checkov-execution-error", message}};
}

/// A shell script stands in for the scanner.
class Checkov : public support::ProgramTest {
 protected:
  // Writes to the same name on every call, so a test can replace the script between scans. Without
  // the owner's execute permission the script could not be started.
  void install(const std::string& script) const {
    std::filesystem::permissions(dir.write("checkov", "#!/bin/sh\n" + script + "\n"),
                                 std::filesystem::perms::owner_all);
  }

  // Takes the properties by value, so adding checkovPath leaves the caller's table of cases
  // unchanged. The script need not exist yet.
  std::unique_ptr<spi::Validator> create(PropertyMap properties = {}) const {
    properties.emplace_back("checkovPath", scanner);
    return CheckovValidatorFactory().create(spi::ValidatorConfig(std::move(properties)));
  }

  Diagnostics scan(const std::string& script, PropertyMap properties = {}) const {
    install(script);
    return create(std::move(properties))->validate(document);
  }

  // Only the path is built here; nothing exists at it until install runs. The order of these
  // members matters, because document is initialised from file.
  const std::string scanner = dir.path() + "/checkov";
  const std::string file = dir.write("pod.yaml", "apiVersion: v1\n");
  const spi::Document document{{}, {}, file};
};

TEST_F(Checkov, PassesItsPropertiesAsArguments) {
  const std::string detected = "kubernetes|--output|json|--compact|";
  // The framework is lower-cased, and "helm" falls back to detection, which yields kubernetes for
  // the apiVersion in pod.yaml. A plain string for skipChecks, a blank folder and an empty list
  // add no argument. List entries are joined by commas, with a null entry written as "null". "my
  // $checks" must arrive as one argument with its dollar sign intact.
  const std::pair<PropertyMap, std::string> cases[] = {
      {{}, detected},
      {{{"framework", "TerraForm"s}}, "terraform|--output|json|--compact|"},
      {{{"framework", "helm"s}, {"skipChecks", "A"s}, {"customCheckDir", " "s}}, detected},
      {{{"skipChecks", PropertyList()}, {"timeout", "0"s}}, detected},
      {{{"skipChecks", PropertyList{"A"s, {}, "A b"s}}, {"customCheckDir", "my $checks"s}},
       detected + "--skip-check|A,null,A b|--external-checks-dir|my $checks|"},
  };
  for (const auto& [properties, rest] : cases) {
    // The script ends every argument with a bar, so a split or empty one would show. Its $0 is the
    // scanner's path, which puts the record beside it, and nothing reaches standard output.
    EXPECT_EQ(scan("printf '%s|' \"$@\" >\"$0.arguments\"", properties), Diagnostics());
    EXPECT_EQ(io::read_file(scanner + ".arguments"), "--file|" + file + "|--framework|" + rest);
  }
  // A number in the list is a configuration mistake and throws, unlike a failing scan, which
  // becomes a diagnostic.
  EXPECT_THROW(scan("", {{"skipChecks", PropertyList{7}}}), errors::RuntimeError);
}

TEST_F(Checkov, TellsABreakdownFromACleanScan) {
  const auto crash = [](const std::string& status, const std::string& rest) {
    return execution_error("Checkov ended with status " + status + " and no readable report" +
                           rest);
  };
  // A readable report counts even when the status is 1, and so does the short summary without
  // checks. Output without a report is clean at status 0, but an error otherwise, quoting standard
  // output before standard error. Status 137 is 128 plus signal 9. The long text is cut after 250
  // characters, not bytes: "x" and 249 two-byte letters, then "...". The command yes never ends by
  // itself, so the size limit has to stop it.
  const std::pair<std::string, Diagnostics> cases[] = {
      {"echo '10:00 [WARNI] slow' >&2; " + kPrintReport + "; exit 1", kReported},
      {R"(echo '{"passed": 0, "failed": 0}'; exit 1)", {}},
      {"echo nothing to do", {}},
      {"echo 'No such file'; echo not available >&2; exit 2",
       crash("2", ": No such file not available")},
      {R"(echo '{"error": "bad"}'; exit 2)", crash("2", R"(: {"error": "bad"})")},
      {kPrintReport + " | head -c 12; exit 1", crash("1", ": {     \"check")},
      {"kill -KILL $$", crash("137", "")},
      {"echo x" + support::repeat("é", 400) + "; exit 1",
       crash("1", ": x" + support::repeat("é", 249) + "...")},
      {"yes", execution_error("Checkov wrote more than 128 MiB")},
  };
  for (const auto& [script, expected] : cases) EXPECT_EQ(scan(script), expected) << script;
  // A negative timeout expires at once instead of meaning no limit, so the test does not sit
  // through the sleep.
  EXPECT_EQ(scan("sleep 600", {{"timeout", -1}}), execution_error("Checkov timed out after -1s"));
}

TEST_F(Checkov, LeavesAnInterruptPending) {
  // The signal is blocked before it is raised; otherwise SIGTERM would end the test process
  // instead of staying pending.
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
  std::raise(SIGTERM);
  // The scan has to notice the pending signal, as the script itself would sleep for ten minutes.
  EXPECT_EQ(scan("sleep 600"), execution_error("Checkov interrupted"));
  // A zero wait makes sigtimedwait a poll. Getting SIGTERM shows that the scan did not consume it,
  // and also removes it, so that unblocking below does not deliver it to the test process.
  const timespec at_once{};
  EXPECT_EQ(::sigtimedwait(&interrupt, nullptr, &at_once), SIGTERM);
  ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
}

TEST_F(Checkov, ReadsTheOutputAsLinesOfUtf8) {
  install(R"(printf 'a\r\nb\rc\377\n\nd'; exit 3)");
  // CR LF and a lone CR both become a line feed, the byte 0xFF (octal 377) becomes U+FFFD, the
  // empty line stays, and the last line gains its missing line feed.
  const CheckovRunner::CheckovExecutionResult expected{"a\nb\nc\uFFFD\n\nd\n", {}, 3};
  EXPECT_EQ(CheckovRunner(scanner, 60, {}, {}).run(file, CheckovFramework::YAML), expected);
}

TEST_F(Checkov, ScansOnlyDocumentsThatHaveAFile) {
  // The script would report a finding for any arguments, so an empty result shows that its report
  // was not used.
  install(kPrintReport);
  EXPECT_EQ(create()->validate({{}, {}, std::nullopt}), Diagnostics());
  EXPECT_EQ(create()->validate({{}, {}, dir.path() + "/gone.yaml"}), Diagnostics());
}

TEST_F(Checkov, IsSilentUntilAScannerIsInstalled) {
  // One validator serves both halves: a scanner missing at the first call must not be written off
  // for the validator's lifetime, and has to be found once the pause is over.
  const auto validator = create();
  EXPECT_EQ(validator->validate(document), Diagnostics());
  install(kPrintReport);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(validator->validate(document), kReported);
}

TEST_F(Checkov, RunsByDefaultOnANameThatLooksLikeAnOption) {
  // $2 is the value after --file. The report is printed only if the path came with "./" in front,
  // because a bare "-pod.yaml" could be read as an option. The ERROR it holds leads to exit code
  // 2.
  install("[ \"$2\" = ./-pod.yaml ] && " + kPrintReport + "; exit 1");
  dir.write("-pod.yaml", "kind: Pod\n");
  const support::Outcome outcome = run("lint -- -pod.yaml");
  EXPECT_EQ(outcome.code, 2);
  EXPECT_TRUE(support::contains(outcome.out, "[POD_2]")) << outcome;
}

}  // namespace
}  // namespace vostrela::checkov
