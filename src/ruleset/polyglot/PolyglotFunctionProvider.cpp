/*
 * Replaces an absent directory and an empty name list independently of each other, then passes
 * both to a new loader, so functions from separate calls share no engine. Without a directory the
 * result is empty.
 */
#include "ruleset/polyglot/PolyglotFunctionProvider.h"

#include "ruleset/polyglot/PolyglotFunctionLoader.h"

namespace vostrela::ruleset::polyglot {

RuleFunctions PolyglotFunctionProvider::functions(
    const std::optional<std::filesystem::path>& functions_dir,
    const std::vector<std::string>& function_names) const {
  const auto& directory = functions_dir ? functions_dir : functionsDir_;
  if (!directory) return {};
  return PolyglotFunctionLoader().loadFunctions(
      *directory, function_names.empty() ? functionNames_ : function_names);
}

}  // namespace vostrela::ruleset::polyglot
