/*
 * Runs the built program as a real command in a temporary copy of the script-functions example,
 * and compares its exit code and output when rules call functions written in JavaScript. The
 * fixture copies the example afresh for each test, so a test can overwrite a script or add a
 * ruleset without touching the sources.
 */
#include "support/Helpers.h"
#include "support/Program.h"

namespace {

using support::Outcome;

class ScriptCommandTest : public support::ProgramTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(VOSTRELA_SOURCE_DIR "/examples/script-functions", dir.path(),
                          std::filesystem::copy_options::recursive);
  }

  /// The program's run where the loader finds a broken SpiderMonkey first.
  Outcome runWithoutEngine(const std::string& arguments) const {
    // An empty file is not a valid shared object, so loading the library fails here even on a
    // machine where a working copy is installed.
    dir.write("broken/libmozjs-102.so.0", "");
    return run("LD_LIBRARY_PATH=broken '" VOSTRELA_BINARY "' " + arguments, "env");
  }
};

TEST_F(ScriptCommandTest, RunsTheDocumentedExample) {
  EXPECT_EQ(run("lint -v ruleset -r ruleset.yaml api.yaml"),
            (Outcome{2,
                     "ERROR at $.servers[1].url [secure-servers]: "
                     "http://staging.tides.example does not use HTTPS\n\n1 issue(s) found.\n"}));
}

// The next file to be opened takes the number of a closed stream.
TEST_F(ScriptCommandTest, KeepsTheLogOutOfTheSandboxWhenStandardErrorIsClosed) {
  dir.write("functions/secureServers.js", "export default 42");
  // The script exports a number instead of a function, and the same document is named twice; with
  // descriptor 2 closed the run must still end clean.
  EXPECT_EQ(run("lint -v ruleset -r ruleset.yaml api.yaml api.yaml 2>&-"), support::kClean);
}

TEST_F(ScriptCommandTest, ReplacesABuiltInOnlyWithAScriptThatIsThere) {
  dir.write("functions/truthy.js", "export default () => [{message: 'from the script'}]");
  dir.write("replacing.yaml", R"(
functionsDir: functions
functions: [truthy, falsy]
rules:
  a: {given: $.servers, then: {function: truthy}}
  b: {given: $.servers, then: {function: falsy}, message: from the built-in}
)");
  // The list of servers is not empty, so the built-in truthy would pass: its finding can come only
  // from the script. Neither rule sets a severity, and the exit code is 1, where the ERROR of the
  // documented example gives 2.
  const Outcome outcome = run("lint -v ruleset -r replacing.yaml api.yaml");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_TRUE(support::contains(outcome.out, "from the script")) << outcome;
  EXPECT_TRUE(support::contains(outcome.out, "from the built-in")) << outcome;
  EXPECT_TRUE(support::contains(outcome.err, "No script file found for function 'falsy'"));
}

TEST_F(ScriptCommandTest, NeedsTheEngineOnlyWhenAScriptIsCalled) {
  dir.write("idle.yaml", R"(
functionsDir: functions
functions: [secureServers]
rules:
  a: {given: $.nothing, then: {function: secureServers}}
)");
  // The expression selects nothing, so the function is declared but not called, and the broken
  // library goes unnoticed.
  EXPECT_EQ(runWithoutEngine("lint -v ruleset -r idle.yaml api.yaml"), support::kClean);

  const Outcome outcome = runWithoutEngine("lint -v ruleset -r ruleset.yaml api.yaml");
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(outcome.err.ends_with(
      "Error: Cannot start the script engine: it needs the library libmozjs-102\n"))
      << outcome;
}

}  // namespace
