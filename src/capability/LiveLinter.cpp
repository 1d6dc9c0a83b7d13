/*
 * Keeps one linter, hands out copies of it under a lock, and rebuilds it when its sources have
 * changed.
 */
#include "capability/LiveLinter.h"

#include <utility>

namespace vostrela::capability {

LiveLinter::LiveLinter(core::LinterConfig config) : config_(std::move(config)) { rebuild(); }

core::Linter LiveLinter::current() const {
  const std::lock_guard lock(mutex_);
  if (!linter_ || sources_.hasChanged()) rebuild();
  return *linter_;
}

void LiveLinter::rebuild() const {
  // Emptied first, so that after a build that throws, the next call of current tries again.
  linter_.reset();
  sources_ = {};
  // Must exist before the build starts, so that it covers the files read during it.
  const io::FileWatch::Recording recording(sources_);
  linter_ = core::Linter::Builder(config_).build();
}

}  // namespace vostrela::capability
