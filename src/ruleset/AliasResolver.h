#pragma once

#include <string>
#include <string_view>

#include "ruleset/Ruleset.h"

namespace vostrela::ruleset {

/// Expands the "#Name" at the head of an expression. Throws RulesetParseException for an alias that
/// is unknown or leads back to itself.
struct AliasResolver {
  /// Without any alias, the expressions stay as they are.
  static Texts resolve(Texts given, const Aliases& aliases);

  static std::string resolveExpression(std::string_view expression, const Aliases& aliases);
};

}  // namespace vostrela::ruleset
