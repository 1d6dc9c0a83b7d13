#pragma once

#include <utility>

#include "ruleset/FunctionProvider.h"

namespace vostrela::ruleset::polyglot {

/// Contributes the rule functions that a ruleset has as script files.
class PolyglotFunctionProvider final : public FunctionProvider {
 public:
  PolyglotFunctionProvider() = default;
  PolyglotFunctionProvider(std::optional<std::filesystem::path> functions_dir,
                           std::vector<std::string> function_names)
      : functionsDir_(std::move(functions_dir)), functionNames_(std::move(function_names)) {}

  RuleFunctions functions() const override { return functions(functionsDir_, functionNames_); }

  /// The provider's own directory and names stand in for an absent one and an empty list.
  RuleFunctions functions(const std::optional<std::filesystem::path>& functions_dir,
                          const std::vector<std::string>& function_names) const override;

 private:
  std::optional<std::filesystem::path> functionsDir_;
  std::vector<std::string> functionNames_;
};

}  // namespace vostrela::ruleset::polyglot
