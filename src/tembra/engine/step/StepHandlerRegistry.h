#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "tembra/engine/step/StepHandler.h"

namespace tembra::engine {

/// The step handlers by name, for any number of threads.
class StepHandlerRegistry {
 public:
  /// Replaces an earlier handler of that name. Throws InvalidArgumentError for a blank name.
  void registerHandler(std::string name, std::shared_ptr<const StepHandler> handler);

  /// Null for an unknown name.
  std::shared_ptr<const StepHandler> find(std::string_view name) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const StepHandler>, std::less<>> handlers_;
};

}  // namespace tembra::engine
