/*
 * Holds the catalogue of built-in rule functions, which all() creates once and hands out by
 * reference.
 */
#include "ruleset/functions/BuiltinFunctions.h"

#include "ruleset/functions/AlphabeticalFunction.h"
#include "ruleset/functions/CasingFunction.h"
#include "ruleset/functions/EnumerationFunction.h"
#include "ruleset/functions/LengthFunction.h"
#include "ruleset/functions/PatternFunction.h"
#include "ruleset/functions/PresenceFunctions.h"
#include "ruleset/functions/SchemaFunction.h"
#include "ruleset/functions/TypedEnumFunction.h"
#include "ruleset/functions/XorFunction.h"

namespace vostrela::ruleset::functions {

const RuleFunctions& BuiltinFunctions::all() {
  // A local static is initialized once even if several threads make the first call together, and
  // it does not depend on the order in which source files are initialized. A new built-in function
  // needs an entry here as well as its include above.
  static const RuleFunctions catalogue = {
      std::make_shared<TruthyFunction>(),       std::make_shared<FalsyFunction>(),
      std::make_shared<DefinedFunction>(),      std::make_shared<UndefinedFunction>(),
      std::make_shared<PatternFunction>(),      std::make_shared<EnumerationFunction>(),
      std::make_shared<LengthFunction>(),       std::make_shared<SchemaFunction>(),
      std::make_shared<AlphabeticalFunction>(), std::make_shared<CasingFunction>(),
      std::make_shared<XorFunction>(),          std::make_shared<TypedEnumFunction>(),
  };
  return catalogue;
}

}  // namespace vostrela::ruleset::functions
