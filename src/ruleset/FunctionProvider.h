#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ruleset/RuleFunction.h"
#include "spi/Services.h"

namespace vostrela::ruleset {

using RuleFunctions = std::vector<std::shared_ptr<const RuleFunction>>;

/// Contributes rule functions beyond the built-in ones. They outlive the provider.
class FunctionProvider : public spi::Service {
 public:
  static constexpr std::string_view kServiceList = "io.vostrela.ruleset.FunctionProvider";

  /// The functions for the directory and the names that the provider was made with.
  virtual RuleFunctions functions() const = 0;

  /// The functions for a ruleset's functionsDir and functions.
  virtual RuleFunctions functions(const std::optional<std::filesystem::path>& functions_dir,
                                  const std::vector<std::string>& function_names) const = 0;
};

}  // namespace vostrela::ruleset
