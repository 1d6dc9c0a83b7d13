#pragma once

#include <memory>
#include <utility>

#include "capability/LiveLinter.h"
#include "tembra/engine/step/StepHandler.h"

namespace vostrela::capability {

/// "do-list-rules": the validators that run, and the rules of the configured ruleset.
class ListRulesHandler final : public tembra::engine::StepHandler {
 public:
  explicit ListRulesHandler(std::shared_ptr<const LiveLinter> linter)
      : linter_(std::move(linter)) {}

  json::Tree execute(json::Value input) const override;

 private:
  json::Tree list() const;

  std::shared_ptr<const LiveLinter> linter_;
};

}  // namespace vostrela::capability
