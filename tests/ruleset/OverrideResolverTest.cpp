/*
 * Checks which file paths an override applies to, by resolving a single override and asking
 * whether it is among the matches. A glob has to cover the whole path.
 */
#include <gtest/gtest.h>

#include "ruleset/OverrideResolver.h"

namespace vostrela::ruleset {
namespace {

bool matches(const Texts& files, std::string_view path) {
  return !OverrideResolver().matching({{.files = files}}, path).empty();
}

TEST(OverrideResolver, MatchesGlobsAgainstTheWholePath) {
  const struct {
    Texts files;
    Texts matched;
    Texts others;
  } cases[] = {
      {{}, {}, {"a.yaml"}},
      {{"*.yaml"}, {"a.yaml"}, {"specs/a.yaml", "./a.yaml", "a.YAML", "a.yaml.bak", "a_yaml"}},
      {{"**/specs/*.yaml"}, {"specs/a.yaml", "C:\\work\\specs\\a.yaml"}, {"myspecs/a.yaml"}},
      {{"specs\\**"}, {"specs/a", "specs/beta/a"}, {"specs"}},
      {{"spec?.yaml"}, {"spec1.yaml", "specé.yaml"}, {"spec/.yaml", "specs1.yaml"}},
      {{"a.yaml#/paths", "b.yaml"}, {"a.yaml", "b.yaml"}, {"c.yaml"}},
      {{"#/paths"}, {"any/path"}, {}},
      {{"[ab{].(yaml|yml)"}, {"a.yml", "{.yaml"}, {"c.yml"}},
      {{"v{2}w{1,}.yaml"}, {"vvw.yaml"}, {"v{2}w{1,}.yaml"}},
  };
  for (const auto& [files, matched, others] : cases) {
    for (const std::string& path : matched) EXPECT_TRUE(matches(files, path)) << path;
    for (const std::string& path : others) EXPECT_FALSE(matches(files, path)) << path;
  }
}

TEST(OverrideResolver, AnInvalidGlobFailsOnceItIsTried) {
  for (const std::string glob : {"*.{yaml,yml}", "v{1,a}", "[a", "(a", "+a"}) {
    // Globs are compiled one by one as they are tried: a bad one in front throws, but after a
    // match on \"a\" it is not reached.
    EXPECT_THROW(matches({glob, "a"}, "a"), errors::InvalidArgumentError) << glob;
    EXPECT_TRUE(matches({"a", glob}, "a")) << glob;
  }
}

}  // namespace
}  // namespace vostrela::ruleset
