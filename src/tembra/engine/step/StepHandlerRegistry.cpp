/*
 * Keeps named handlers in a map under one mutex, so that registration and lookup may overlap.
 */
#include "tembra/engine/step/StepHandlerRegistry.h"

#include "errors/Errors.h"
#include "text/Unicode.h"

namespace tembra::engine {

void StepHandlerRegistry::registerHandler(std::string name,
                                          std::shared_ptr<const StepHandler> handler) {
  if (text::is_blank(name)) {
    throw errors::InvalidArgumentError("Step name must not be null or blank.");
  }
  if (!handler) throw errors::InvalidArgumentError("Step handler must not be null.");
  const std::lock_guard lock(mutex_);
  handlers_.insert_or_assign(std::move(name), std::move(handler));
}

std::shared_ptr<const StepHandler> StepHandlerRegistry::find(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  const auto found = handlers_.find(name);
  // The shared pointer is copied under the lock, so the handler lives on for its caller even if it
  // is replaced meanwhile.
  return found == handlers_.end() ? nullptr : found->second;
}

}  // namespace tembra::engine
