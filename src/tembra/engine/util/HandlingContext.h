#pragma once

#include <cstdint>
#include <string>

#include "tembra/engine/consumes/http/HttpClientAdapter.h"
#include "tembra/engine/util/StepExecutionContext.h"

namespace tembra::engine {

/// One call of a consumed operation.
class HandlingContext {
 public:
  /// Throws InvalidArgumentError for parameters that cannot be sent.
  HandlingContext(const HttpClientAdapter& adapter, const ConsumedOperation& operation,
                  json::Value parameters);

  /// Sends the request and reads the answer, once. Throws UpstreamError.
  StepOutput handle(std::int64_t max_binary_bytes) &&;

 private:
  bool isBinary() const;
  StepOutput readAnswer();
  std::string resolveBinaryMediaType() const;

  const HttpClientAdapter& clientAdapter_;
  const ConsumedOperation& clientOperation_;
  http::Request clientRequest_;
  http::Response clientResponse_;
};

}  // namespace tembra::engine
