#pragma once

#include "errors/Errors.h"

namespace tembra::engine {

/// A consumed API was not reached, refused the call or gave an unusable answer. The message holds
/// no address, no credentials and no body.
class UpstreamError : public errors::IoError {
 public:
  using IoError::IoError;
};

}  // namespace tembra::engine
