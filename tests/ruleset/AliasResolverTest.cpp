/*
 * Checks that an alias at the start of an expression is replaced, through further aliases if need
 * be, and that unknown or circular names throw.
 */
#include <gtest/gtest.h>

#include "ruleset/AliasResolver.h"
#include "ruleset/RulesetParseException.h"
#include "support/Helpers.h"

namespace vostrela::ruleset {
namespace {

const Aliases kAliases = {{"A", "#B.x"},   {"B", "$.b"},      {"a-1_", "$.c"},  {"Self", "#Self.a"},
                          {"In", "#Ping"}, {"Ping", "#Pong"}, {"Pong", "#Ping"}};

TEST(AliasResolver, ExpandsTheHeadOfAnExpression) {
  // \"#A[0]\" becomes \"#B.x[0]\" and then \"$.b.x[0]\". In the third text the later #B stays, as
  // it is not at the head.
  EXPECT_EQ(AliasResolver::resolve({"#B", "#A[0]", "#a-1_.#B"}, kAliases),
            (Texts{"$.b", "$.b.x[0]", "$.c.#B"}));
  // Texts that do not begin with a well-formed reference come back unchanged instead of counting
  // as unknown aliases.
  const Texts no_references = {"", "#", "#1a", "#-x", "$.#B", " #B", "#B\n"};
  EXPECT_EQ(AliasResolver::resolve(no_references, kAliases), no_references);
  EXPECT_EQ(AliasResolver::resolve({"#B"}, {}), Texts{"#B"});
}

TEST(AliasResolver, RejectsUnknownAndCircularAliases) {
  const std::pair<std::string, std::string> cases[] = {
      {"#b.rest", "Unknown alias: #b"},
      {"#Self", "Circular alias: #Self"},
      {"#In[0]", "Circular alias: #Ping"},
  };
  // Expansion of #In enters the loop at #Ping and goes on to #Pong; the error names #Ping, the
  // first name met twice, not the one it began with.
  for (const auto& [expression, message] : cases) {
    EXPECT_EQ(support::message_of<RulesetParseException>(
                  [&] { AliasResolver::resolveExpression(expression, kAliases); }),
              message);
  }
}

}  // namespace
}  // namespace vostrela::ruleset
