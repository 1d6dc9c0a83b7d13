#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ruleset/FunctionProvider.h"
#include "script/Engine.h"

namespace vostrela::ruleset::polyglot {

/// Finds and reads script files. It parses none, so a faulty script fails only when it is called.
class PolyglotFunctionLoader {
 public:
  /// One function per name, in the order of first mention. A name without a usable file is logged
  /// and left out.
  RuleFunctions loadFunctions(const std::filesystem::path& functions_dir,
                              const std::vector<std::string>& function_names);

  static std::optional<std::filesystem::path> resolveScriptFile(
      const std::filesystem::path& functions_dir, const std::string& name);

  /// "js", "python" or "groovy"; empty for a file that is no script.
  static std::string_view detectLanguage(const std::filesystem::path& file);

 private:
  std::shared_ptr<const RuleFunction> loadFunction(const std::filesystem::path& functions_dir,
                                                   const std::string& name);

  std::shared_ptr<const script::Engine> engine_;
};

}  // namespace vostrela::ruleset::polyglot
