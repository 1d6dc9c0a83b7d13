#pragma once

#include <mutex>
#include <optional>

#include "core/Linter.h"
#include "io/FileWatch.h"

namespace vostrela::capability {

/// The linter of one configuration, for any number of threads. A validator reads its rulesets,
/// scripts and schemas only once, and a server outlives edits to them, so the linter is built anew
/// whenever one of them has changed.
class LiveLinter {
 public:
  /// Throws what Linter::Builder throws.
  explicit LiveLinter(core::LinterConfig config);

  const core::LinterConfig& config() const { return config_; }

  /// Throws the same for as long as an edited file is unusable.
  core::Linter current() const;

 private:
  void rebuild() const;

  const core::LinterConfig config_;
  mutable std::mutex mutex_;
  mutable std::optional<core::Linter> linter_;
  mutable io::FileWatch sources_;
};

}  // namespace vostrela::capability
