#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ruleset/FunctionProvider.h"

namespace vostrela::ruleset {

/// The functions that the actions of one ruleset can name.
class FunctionRegistry {
 public:
  /// The built-in functions and then the provided ones, which replace those of the same name.
  explicit FunctionRegistry(const RuleFunctions& provided = {});

  /// With the functions of every registered provider.
  static FunctionRegistry forRuleset(const std::optional<std::filesystem::path>& functions_dir,
                                     const std::vector<std::string>& function_names);

  /// Null for an unknown name.
  std::shared_ptr<const RuleFunction> get(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<const RuleFunction>> functions_;
};

}  // namespace vostrela::ruleset
