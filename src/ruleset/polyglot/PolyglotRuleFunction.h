#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ruleset/RuleFunction.h"
#include "script/Engine.h"

namespace vostrela::ruleset::polyglot {

/// A rule function written as a script, which runs in a fresh sandbox for every value. A script's
/// faults are logged, or become a violation; they never end the run.
class PolyglotRuleFunction final : public RuleFunction {
 public:
  PolyglotRuleFunction(std::string name, std::string source, std::string language,
                       std::shared_ptr<const script::Engine> engine)
      : name_(std::move(name)),
        source_(std::move(source)),
        language_(std::move(language)),
        engine_(std::move(engine)) {}

  Messages evaluate(json::Value value, json::Value options) const override;

  /// The options do not reach the script. Throws RuntimeError when no sandbox can be made.
  Violations evaluateViolations(json::Value value, json::Value options) const override;

  std::string name() const override { return name_; }

  /// A script whose value is the default export. Throws InvalidArgumentError.
  static std::string wrapSource(std::string_view source, std::string_view language);

 private:
  /// Both throw InvalidArgumentError for what a script should not have returned.
  static Violations extractViolations(json::Value result);
  static std::optional<std::string> extractPath(json::Value path);

  script::Outcome run(json::Value value) const;
  Violations executionFailed(const std::string& error) const;

  std::string name_;
  std::string source_;
  std::string language_;
  std::shared_ptr<const script::Engine> engine_;
};

}  // namespace vostrela::ruleset::polyglot
