#pragma once

#include <optional>
#include <string>

#include "json/Tree.h"
#include "tembra/spec/exposes/control/ControlServerSpec.h"
#include "tembra/spec/scripting/OperationStepScriptSpec.h"

namespace tembra::engine {

/// Runs one "script" step in the sandbox, for any number of threads.
class ScriptStepExecutor {
 public:
  /// The step must outlive this. Throws InvalidArgumentError for a language without an engine, and
  /// for a source without a default export.
  explicit ScriptStepExecutor(const spec::OperationStepScriptSpec& step);

  void setScriptingSpec(const spec::ScriptingManagementSpec& spec) { scriptingSpec_ = spec; }
  const spec::ScriptingManagementSpec& getScriptingSpec() const { return scriptingSpec_; }

  /// What the script's function returns for the object of `variables`. Throws RuntimeError.
  json::Tree execute(json::Value variables) const;

  /// The environment's TEMBRA_SCRIPTING, which is read once, and the settings can each forbid it.
  static bool isScriptingPermitted(const spec::ScriptingManagementSpec& spec) {
    return !scriptingDisabledReason(spec);
  }
  static std::optional<std::string> scriptingDisabledReason(
      const spec::ScriptingManagementSpec& spec);
  /// Throws RuntimeError.
  static void requireScriptingPermitted(const std::string& language,
                                        const spec::ScriptingManagementSpec& spec);

 private:
  const spec::OperationStepScriptSpec& step_;
  std::string program_;
  spec::ScriptingManagementSpec scriptingSpec_;
};

}  // namespace tembra::engine
