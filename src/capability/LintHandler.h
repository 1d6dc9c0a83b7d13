#pragma once

#include <memory>
#include <utility>

#include "capability/LintRequest.h"
#include "capability/LiveLinter.h"
#include "tembra/engine/step/StepHandler.h"

namespace vostrela::capability {

/// "do-lint": the agent report of the server's linter on one document.
class LintHandler final : public tembra::engine::StepHandler {
 public:
  explicit LintHandler(std::shared_ptr<const LiveLinter> linter) : linter_(std::move(linter)) {}

  json::Tree execute(json::Value input) const override {
    return lint_request(input, [this] { return linter_->current(); });
  }

 private:
  std::shared_ptr<const LiveLinter> linter_;
};

}  // namespace vostrela::capability
