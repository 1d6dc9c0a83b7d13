#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "checkov/CheckovRunner.h"
#include "spi/Validator.h"

namespace vostrela::checkov {

/// Has the scanner examine the file behind a document. Silent where no scanner is installed.
class CheckovValidator final : public spi::Validator {
 public:
  CheckovValidator(CheckovRunner runner, std::optional<std::string> framework_override)
      : runner_(std::move(runner)), frameworkOverride_(std::move(framework_override)) {}

  spi::Diagnostics validate(const spi::Document& document) const override;

  CheckovFramework resolveFramework(const std::string& path) const;

 private:
  using Clock = std::chrono::steady_clock;

  CheckovRunner runner_;
  std::optional<std::string> frameworkOverride_;
  // Searching for a missing scanner costs more than linting a small file. A server must still
  // notice that one gets installed, so the answer is kept for a moment only.
  mutable std::atomic<Clock::time_point> missingUntil_{};
};

}  // namespace vostrela::checkov
