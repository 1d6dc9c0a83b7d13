#pragma once

#include <optional>

namespace tembra::spec {

struct ObservabilityMetricsSpec {
  std::optional<bool> enabled;
};

/// The traces that the control server keeps in memory.
struct ObservabilityTracesLocalSpec {
  std::optional<bool> enabled;
  std::optional<int> bufferSize;

  std::optional<int> getBufferSize() const { return bufferSize; }
};

struct ObservabilitySpec {
  ObservabilityMetricsSpec metrics;
  ObservabilityTracesLocalSpec traces;
};

}  // namespace tembra::spec
