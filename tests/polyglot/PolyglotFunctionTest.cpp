/*
 * Tests rule functions written as scripts: how a script's result becomes violations, how failures
 * are reported, and how functions are found as files. The fixture runs a source through
 * PolyglotRuleFunction and compares both the violations and the warnings captured from standard
 * error. The provider tests use temporary directories and compare the names of the loaded
 * functions.
 */
#include <gtest/gtest.h>

#include "json/Readers.h"
#include "ruleset/polyglot/PolyglotFunctionProvider.h"
#include "ruleset/polyglot/PolyglotRuleFunction.h"
#include "support/TempDir.h"
#include "text/Unicode.h"

namespace vostrela::ruleset {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Violation. '(none)' tells a missing text from an empty one.
void PrintTo(const Violation& violation, std::ostream* stream) {
  *stream << violation.message.value_or("(none)") << " at " << violation.path.value_or("(none)");
}

namespace polyglot {
namespace {

using Lines = std::vector<std::string>;

/// The messages of the warnings that the action logs, all of which must come from that class.
Lines warnings_of(const std::string& logger, const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  const std::string log = testing::internal::GetCapturedStderr();
  const std::string prefix = "[warning] io.vostrela.ruleset.polyglot." + logger + ": ";
  Lines messages;
  for (const std::string_view line : text::split(log, '\n')) {
    const std::size_t start = line.find(prefix);
    // The prefix and what precedes it are cut off. A line from another logger is kept whole, so
    // that it makes the comparison fail.
    if (!line.empty())
      messages.emplace_back(line.substr(start == line.npos ? 0 : start + prefix.size()));
  }
  return messages;
}

Lines names_of(const RuleFunctions& functions) {
  Lines names;
  for (const auto& function : functions) names.push_back(function->name());
  return names;
}

class PolyglotFunctionTest : public testing::Test {
 protected:
  // The log is captured around the call only, so expected load errors show that a script is loaded
  // when the function is first called, not when it is constructed.
  void expectCall(const std::string& source, const Violations& violations, const Lines& log = {},
                  const std::string& language = "js") const {
    SCOPED_TRACE(source);
    const PolyglotRuleFunction function("f", source, language, engine);
    const json::Tree options = json::read_json(R"({"strict": true})");
    const auto call = [&] {
      EXPECT_EQ(function.evaluateViolations({}, options.root()), violations);
    };
    EXPECT_EQ(warnings_of("PolyglotRuleFunction", call), log);
  }

  // The functions of a test share one engine, so a script stopped at its limit must not affect the
  // next.
  std::shared_ptr<const script::Engine> engine = std::make_shared<script::Engine>();
};

// Only an array gives violations, and elements without a message are skipped, even if their path
// is malformed. A message that is null or undefined still makes a violation, one without text. The
// last case shows that the script gets the value as its only argument; the options are not passed
// on.
TEST_F(PolyglotFunctionTest, TurnsTheResultIntoViolations) {
  const std::pair<std::string, Violations> cases[] = {
      {"null", {}},
      {"'text'", {}},
      {"{message: 'm'}", {}},
      {"[{path: [1.5]}, 'm', null, {message: 'a'}, new Error('b')]", {{"a"}, {"b"}}},
      {"[{message: null}, {message: undefined, path: 'a'}]", {{}, {std::nullopt, "a"}}},
      {"[{message: JSON.stringify(values)}]", {{"[null]"}}},
  };
  for (const auto& [result, violations] : cases) {
    expectCall("export default (...values) => (" + result + ")", violations);
  }
}

// Strings are joined with dots and integers put in brackets, so the string '0' gives '.0' while
// the number 0 gives '[0]'. Empty strings, nulls and nested arrays are left out. Where nothing
// remains, or the path is of another type, the violation simply has no path.
TEST_F(PolyglotFunctionTest, BuildsRelativePaths) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"'a.b[0]'", "a.b[0]"},
      {"['servers', 0, 'url']", "servers[0].url"},
      {"[0, 'id']", "[0].id"},
      {"['', 'a', null, ['b'], '0', -1, 2 ** 53]", "a.0[-1][9007199254740992]"},
      {"''", std::nullopt},
      {"[]", std::nullopt},
      {"[true]", std::nullopt},
      {"1.5", std::nullopt},
      {"{toJSON: () => 'a'}", std::nullopt},
  };
  for (const auto& [path, expected] : cases) {
    expectCall("export default () => [{message: 'm', path: " + path + "}]", {{"m", expected}});
  }
}

TEST_F(PolyglotFunctionTest, OnlyLogsAScriptThatDoesNotLoad) {
  const std::pair<std::string, std::string> cases[] = {
      {"export default(x => [])",
       "JS rule function source must contain 'export default' — missing in provided source"},
      {"\nexport default )", "SyntaxError: expected expression, got ')' (f.wrapped:2)"},
      {"throw 'early'; export default x => []", "early"},
      {"while (true) {} export default x => []", "Statement limit of 1000000 exceeded"},
  };
  for (const auto& [source, error] : cases) {
    expectCall(source, {}, {"Failed to load function 'f': " + error});
  }
  expectCall("x => [{message: 'm'}]", {},
             {"Failed to load function 'f': There is no engine for the language 'python'"},
             "python");
  expectCall("export default 42", {},
             {"Script for function 'f' did not produce an executable value"});
}

// A bad element discards the good ones before it: the first 'm' is not returned. The error appears
// both as the violation and in the log. 2 ** 63 is just beyond a signed 64-bit integer, whereas 2
// ** 53 is accepted as an index.
TEST_F(PolyglotFunctionTest, ReportsAFailedCallAsItsOnlyViolation) {
  const std::string not_an_index = "An index in a violation's path is not an integer";
  const std::pair<std::string, std::string> cases[] = {
      {"throw new Error('no')", "Error: no (f.wrapped:1)"},
      {"for (;;) {}", "Statement limit of 1000000 exceeded"},
      {"return [{message: 'm'}, {message: 1}]", "A violation's message is not a string"},
      {"return [{message: NaN}]", "A violation's message is not a string"},
      {"return [{message: 'm', path: [1.5]}]", not_an_index},
      {"return [{message: 'm', path: [NaN]}]", not_an_index},
      {"return [{message: 'm', path: [2 ** 63]}]", not_an_index},
  };
  for (const auto& [body, error] : cases) {
    expectCall("export default function () { " + body + " }",
               {{"Function 'f' execution failed: " + error}},
               {"Error executing polyglot function 'f': " + error});
  }
}

TEST(PolyglotFunctionProvider, LoadsTheListedNamesAndLogsThoseWithoutAUsableFile) {
  const support::TempDir dir;
  // 'folder.js' becomes a directory here, so its name matches but there is no file to load.
  for (const char* file : {"both.js", "both.py", "other.groovy", "unlisted.js", "folder.js/a.js"}) {
    dir.write(file,
              "\xEF\xBB\xBF"
              "export default () => [{message: 'ran'}]");
  }
  const std::string blank = dir.write("blank.js", " \n\t");
  dir.write("binary.js", "a\xFF");

  RuleFunctions functions;
  const Lines log = warnings_of("PolyglotFunctionLoader", [&] {
    functions = PolyglotFunctionProvider().functions(
        dir.path(), {"both", "folder", "other", "blank", "binary", "both"});
  });
  // Warnings follow the order of the names, and the unlisted file causes none.
  EXPECT_EQ(
      log,
      (Lines{"No script file found for function 'folder' in " + dir.path(),
             "Empty script file for function 'blank': " + blank,
             "Failed to read script file for function 'binary': Invalid UTF-8 at byte offset 1"}));
  // 'both' is listed twice and has two files, yet gives one function.
  ASSERT_EQ(names_of(functions), (Lines{"both", "other"}));
  // Python has no engine, so this result shows that the .js file was preferred to the .py file.
  EXPECT_EQ(functions[0]->evaluate({}, {}), Lines{"ran"});
}

// The provider's own directory and names are used only where the call gives none: asking for 'b'
// does not add 'a'. If either is still missing, there are no functions and no warning.
TEST(PolyglotFunctionProvider, FallsBackOnItsOwnDirectoryAndNames) {
  const support::TempDir dir;
  for (const char* file : {"a.js", "b.js"}) dir.write(file, "export default () => []");
  const PolyglotFunctionProvider provider(dir.path(), {"a"});
  const Lines log = warnings_of("PolyglotFunctionLoader", [&] {
    EXPECT_EQ(names_of(provider.functions(std::nullopt, {})), Lines{"a"});
    EXPECT_EQ(names_of(provider.functions(std::nullopt, {"b"})), Lines{"b"});
    EXPECT_EQ(names_of(PolyglotFunctionProvider().functions(std::nullopt, {"a"})), Lines{});
    EXPECT_EQ(names_of(PolyglotFunctionProvider().functions(dir.path(), {})), Lines{});
  });
  EXPECT_EQ(log, Lines{});
}

}  // namespace
}  // namespace polyglot
}  // namespace vostrela::ruleset
