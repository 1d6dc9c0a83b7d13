#pragma once

#include <exception>
#include <string>

#include "errors/Errors.h"

namespace tembra::engine {

/// Runs a part of building a capability, and names that `place` of the document when it fails.
auto building(const std::string& place, auto work) {
  try {
    return work();
  } catch (const errors::Error& failure) {
    throw errors::InvalidArgumentError(place + ": " + errors::describe(failure),
                                       std::current_exception());
  }
}

}  // namespace tembra::engine
