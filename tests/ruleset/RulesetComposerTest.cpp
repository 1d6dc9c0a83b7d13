/*
 * Writes small trees of rulesets that extend one another and checks what composing them yields.
 * Each test puts the parents into a temporary directory and passes the top ruleset to compose(),
 * which parses it and merges in what it extends. The cases cover which definition of a rule wins,
 * how a file reached repeatedly is handled, and how cycles and absent files are reported.
 */
#include <gtest/gtest.h>

#include "ruleset/RulesetComposer.h"
#include "ruleset/RulesetParseException.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace vostrela::ruleset {
namespace {

using support::message_of;

class RulesetComposerTest : public testing::Test {
 protected:
  // The top ruleset is always saved as `top.yml`, so a parent can refer back to it and the cycle
  // messages can be predicted. It also means that no test may use that name for a parent.
  Ruleset compose(const std::string& yaml) const {
    const std::filesystem::path file = dir.write("top.yml", yaml);
    return RulesetComposer().compose(RulesetParser().parse(file), dir.path(), file);
  }

  support::TempDir dir;
};

// `first.yml` gives a and b from base, its own c, and d. `second.yml` comes later in the list, so
// its b and c win, while a is the same base rule by either route. The top file's d replaces the
// inherited one whole, which is why `given` is gone from it. Aliases, overrides and functions of a
// parent are not inherited: `Own` is the one alias left.
TEST_F(RulesetComposerTest, NearerAndLaterRulesWinWhole) {
  dir.write("sub/base.yml", "rules: {a: {message: base}, b: {message: base}}");
  dir.write("sub/first.yml", "{extends: base.yml, rules: {c: {message: first}, d: {given: $}}}");
  dir.write("second.yml", R"(
    extends: sub/../sub/base.yml
    rules: {b: {message: second}, c: {message: second}}
    aliases: {A: $}
    overrides: [{files: [a]}]
    functionsDir: scripts
    functions: [f])");
  const Ruleset expected{.aliases = {{"Own", "$"}},
                         .rules = {{"a", {"a", "base"}},
                                   {"b", {"b", "second"}},
                                   {"c", {"c", "second"}},
                                   {"d", {.name = "d", .severity = "error"}}}};
  EXPECT_TRUE(compose(R"(
    extends: [sub/first.yml, ./second.yml]
    aliases: {Own: $}
    rules: {d: {severity: error}})") == expected);
}

// Rule a switches off without a `given`, so its message is dropped and severity and recommended
// are set to fixed values. Rule b brings its own `given` and stays a full rule, with `OFF` spelled
// as written.
TEST_F(RulesetComposerTest, ARuleThatOnlySwitchesOffBecomesAStub) {
  dir.write("base.yml", "rules: {a: {given: $}, b: {given: $}}");
  const Rules expected = {{"a", {.name = "a", .severity = "off", .recommended = false}},
                          {"b", {.name = "b", .severity = "OFF", .given = {"$.b"}}}};
  EXPECT_TRUE(compose(R"(
    extends: base.yml
    rules: {a: {severity: "OFF", message: m}, b: {severity: "OFF", given: $.b}})")
                  .rules == expected);
}

// Composed once per path by which it is reached, the bottom file would be read 2^24 times.
TEST_F(RulesetComposerTest, AFileReachedByManyPathsIsComposedOnce) {
  constexpr int kLevels = 24;
  for (int level = 1; level <= kLevels; ++level) {
    const std::string name = std::to_string(level);
    const std::string next = std::to_string(level + 1) + ".yml";
    // Each level names the next one twice in different spellings, so files must be recognised by
    // their normalised path and not by the text of the reference.
    const std::string extends = level < kLevels ? "[" + next + ", ./" + next + "]" : "[]";
    dir.write(name + ".yml", "{extends: " + extends + ", rules: {r" + name + ": {message: " + name +
                                 "}, shared: {message: " + name + "}}}");
  }
  // Every level defines `shared`. Level 1 wins because a file overrides its parents and because
  // the top ruleset lists `1.yml` after `2.yml`.
  Rules expected = {{"shared", {"shared", "1"}}};
  for (int level = 1; level <= kLevels; ++level) {
    const std::string name = std::to_string(level);
    expected.emplace("r" + name, Rule{"r" + name, name});
  }
  // No `sub` directory exists in this test, so the reference works only if `sub/..` is removed
  // from the path before the file is opened.
  EXPECT_TRUE(compose("extends: [sub/../2.yml, 1.yml]").rules == expected);
}

TEST_F(RulesetComposerTest, ReportsCyclesAndMissingFiles) {
  const std::string top = dir.path() + "/top.yml";
  const std::string other = dir.write("sub/other.yml", "extends: ../top.yml");
  EXPECT_EQ(message_of<RulesetParseException>([&] { compose("extends: top.yml"); }),
            "Circular extends detected: " + top + " -> " + top);
  EXPECT_EQ(message_of<RulesetParseException>([&] { compose("extends: " + other); }),
            "Circular extends detected: " + top + " -> " + other + " -> " + top);
  // The cycle is met on the first path to the shared file, and named as it was met there.
  const std::string left = dir.write("left.yml", "extends: bottom.yml");
  const std::string right = dir.write("right.yml", "extends: bottom.yml");
  const std::string bottom = dir.write("bottom.yml", "extends: right.yml");
  // The chain starts at the top ruleset and not at the loop, which here consists of `bottom.yml`
  // and `right.yml`. It ends with the first file met twice.
  EXPECT_EQ(message_of<RulesetParseException>([&] { compose("extends: [left.yml, right.yml]"); }),
            "Circular extends detected: " + top + " -> " + left + " -> " + bottom + " -> " + right +
                " -> " + bottom);
  // An absent parent raises an IoError rather than a RulesetParseException, and the message gives
  // the normalised path.
  EXPECT_EQ(message_of<errors::IoError>([&] { compose("extends: sub/../absent.yml"); }),
            "Failed to read ruleset: " + dir.path() + "/absent.yml");
}

}  // namespace
}  // namespace vostrela::ruleset
