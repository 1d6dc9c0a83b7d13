/*
 * Feeds YAML to the parser and compares the resulting structures member by member. Tables of cases
 * separate what is skipped without complaint, mostly values of an unexpected shape, from what is
 * rejected with a RulesetParseException. Text that is not YAML and files that cannot be read raise
 * an IoError instead.
 */
#include <gtest/gtest.h>

#include "json/Readers.h"
#include "ruleset/RulesetParseException.h"
#include "ruleset/RulesetParser.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace vostrela::ruleset {
namespace {

using support::message_of;

Ruleset parse(const std::string& yaml) { return RulesetParser().parse(yaml); }

// In `extends`, a list of exactly two entries stands for its first, so `[b, all]` gives b, while
// lists of one or three entries, numbers and maps are skipped. For an alias with targets only the
// first target counts, and of its `given` the first path: `First` becomes `$.c`, and `Second` is
// dropped because its first target is empty. An override that is not a map is skipped, but an
// empty one is kept.
TEST(RulesetParser, ReadsTheTopLevelAndSkipsWhatHasAnotherShape) {
  const std::pair<std::string, Ruleset> cases[] = {
      {"{}", {}},
      {"{extends: 1, aliases: [a], overrides: {a: {}}, formats: json, rules: [a], other: 1}", {}},
      {"{functionsDir: ~, documentationUrl: ~, functions: f}", {}},
      {"extends: a.yml", {.extendsRefs = {"a.yml"}}},
      {"extends: [a, [b, all], [c], [d, e, f], 5, {g: 1, h: 2}]", {.extendsRefs = {"a", "b"}}},
      {"{formats: [json, 1, yml], functionsDir: 1.50, functions: [f, g], documentationUrl: u}",
       {.formats = {"json", "yml"},
        .functionsDir = "1.5",
        .functions = {"f", "g"},
        .documentationUrl = "u"}},
      {R"(aliases:
            Plain: $.a
            Text: {targets: [{given: $.b}]}
            First: {targets: [{given: [$.c, $.d]}, {given: $.e}]}
            Empty: {targets: []}
            Second: {targets: [{}, {given: $.f}]}
            List: [$.g]
            Number: 1)",
       {.aliases = {{"Plain", "$.a"}, {"Text", "$.b"}, {"First", "$.c"}}}},
      {"overrides: [text, {}, {files: [a], rules: {r: {}}, aliases: {A: $}, formats: json}]",
       {.overrides = {{}, {{"a"}, {{"r", {"r"}}}, {{"A", "$"}}, Texts()}}}},
  };
  for (const auto& [yaml, expected] : cases) EXPECT_TRUE(parse(yaml) == expected) << yaml;
}

// A null counts as absent for message, severity and recommended, yet becomes the text `null` as a
// function name or inside a `given` list. Unquoted `Off` and `yes` are YAML booleans, which is why
// they arrive as `off` and `true`, while `ERROR` keeps its case. The rule is switched to not
// recommended by a boolean false, the integer 0 or the trimmed text `false`; `0.0` and `False` in
// quotes leave the default.
TEST(RulesetParser, ReadsRules) {
  const std::pair<std::string, Rule> cases[] = {
      {"", {"r"}},
      {"message: ~, severity: ~, recommended: ~, given: 1, then: truthy", {"r"}},
      {"message: '', description: 7, documentationUrl: u",
       {.name = "r", .message = "", .description = "7", .documentationUrl = "u"}},
      {"severity: Off", {.name = "r", .severity = "off"}},
      {"severity: yes", {.name = "r", .severity = "true"}},
      {"severity: ERROR", {.name = "r", .severity = "ERROR"}},
      {"recommended: off", {.name = "r", .recommended = false}},
      {"recommended: 0", {.name = "r", .recommended = false}},
      {"recommended: ' false '", {.name = "r", .recommended = false}},
      {"recommended: 0.0", {"r"}},
      {"recommended: 'False'", {"r"}},
      {"formats: json", {.name = "r", .formats = Texts()}},
      {"given: [$.a, {}, ~]", {.name = "r", .given = {"$.a", "", "null"}}},
      {"given: $, then: {field: 200, function: f, functionOptions: {a: [1, ~]}}",
       {.name = "r", .given = {"$"}, .then = {{"200", "f", json::read_json(R"({"a":[1,null]})")}}}},
      {"then: [{function: ~, field: ~}, {functionOptions: [a]}, {functionOptions: {}}]",
       {.name = "r", .then = {{.functionName = "null"}, {}, {}}}},
  };
  for (const auto& [yaml, expected] : cases) {
    // Each case is the inside of a rule called r, so the expected name is r even where the case is
    // empty.
    EXPECT_TRUE(parse("rules: {r: {" + yaml + "}}").rules.at("r") == expected) << yaml;
  }
}

// The order of the checks shows in the messages. Rule z is reported before a, so rules are read as
// written and not sorted, and b is reported before a, so overrides are read before the top-level
// rules.
TEST(RulesetParser, RejectsMalformedRulesets) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Ruleset must be a YAML object"},
      {"[]", "Ruleset must be a YAML object"},
      {"rules: {z: off, a: 1}", "Rule 'z' must be an object"},
      {"{rules: {a: 1}, overrides: [{rules: {b: 1}}]}", "Rule 'b' must be an object"},
      {"rules: {r: {then: [truthy]}}", "Rule action must be an object"},
      {"rules: {r: {then: {functionOptions: {match: ~}}}}",
       "Function option 'match' of rule 'r' must not be null"},
  };
  for (const auto& [yaml, message] : cases) {
    EXPECT_EQ(message_of<RulesetParseException>([&] { parse(yaml); }), message) << yaml;
  }
  // Broken YAML given as text has no file to name, hence the general message and the other
  // exception type.
  EXPECT_EQ(message_of<errors::IoError>([] { parse("a: ["); }), "Failed to parse ruleset YAML");
}

// An absent file, a directory, broken YAML and a byte that is not valid UTF-8 all give the same
// message with the path.
TEST(RulesetParser, NamesTheFileThatItCannotRead) {
  const support::TempDir dir;
  for (const std::string& file :
       {dir.path() + "/absent.yml", dir.path(), dir.write("broken.yml", "a: ["),
        dir.write("bytes.yml", "\xFF")}) {
    // The explicit path selects the overload that reads a file; a plain string would be parsed as
    // YAML text.
    EXPECT_EQ(
        message_of<errors::IoError>([&] { RulesetParser().parse(std::filesystem::path(file)); }),
        "Failed to read ruleset: " + file);
  }
}

}  // namespace
}  // namespace vostrela::ruleset
