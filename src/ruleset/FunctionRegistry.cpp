/*
 * Builds the table from function name to function that rules are compiled against. `forRuleset`
 * gathers the functions of all providers first, and the constructor then enters them after the
 * built-in ones.
 */
#include "ruleset/FunctionRegistry.h"

#include <algorithm>
#include <iterator>

#include "ruleset/functions/BuiltinFunctions.h"

namespace vostrela::ruleset {

FunctionRegistry::FunctionRegistry(const RuleFunctions& provided) {
  for (const RuleFunctions* list : {&functions::BuiltinFunctions::all(), &provided}) {
    // Assignment, unlike emplace, lets a later function replace an earlier one. The order of the
    // two lists is thus what gives provided functions precedence, and among those the last one
    // wins.
    for (const auto& function : *list) functions_[function->name()] = function;
  }
}

FunctionRegistry FunctionRegistry::forRuleset(
    const std::optional<std::filesystem::path>& functions_dir,
    const std::vector<std::string>& function_names) {
  RuleFunctions provided;
  for (const auto& provider : spi::load_services<FunctionProvider>()) {
    std::ranges::move(provider->functions(functions_dir, function_names),
                      std::back_inserter(provided));
  }
  return FunctionRegistry(provided);
}

std::shared_ptr<const RuleFunction> FunctionRegistry::get(const std::string& name) const {
  const auto found = functions_.find(name);
  return found == functions_.end() ? nullptr : found->second;
}

}  // namespace vostrela::ruleset
