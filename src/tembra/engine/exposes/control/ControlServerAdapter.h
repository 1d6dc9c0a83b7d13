/*
 * Owns the metrics and the trace buffer that the control server's resources read, along with the
 * settings that switch each on or off.
 */
#pragma once

#include <cstddef>

#include "tembra/engine/exposes/ServerAdapter.h"
#include "tembra/engine/exposes/control/OperationMetrics.h"
#include "tembra/engine/exposes/control/TraceRingBuffer.h"
#include "tembra/spec/exposes/control/ControlServerSpec.h"

namespace tembra::engine {

/// Lets operators watch a capability: its health, status, metrics, traces and scripting settings.
class ControlServerAdapter : public ServerAdapter {
 public:
  ControlServerAdapter(Capability& capability, const spec::ControlServerSpec& spec);

 private:
  static constexpr int kDefaultTracesBufferSize = 100;

  // A setting that is absent counts as on; only an explicit false turns it off.
  bool isMetricsEnabled() const { return observability_.metrics.enabled.value_or(true); }
  bool isTracesEnabled() const { return observability_.traces.enabled.value_or(true); }
  std::size_t resolveTracesBufferSize() const {
    return observability_.traces.getBufferSize().value_or(kDefaultTracesBufferSize);
  }

  // Refers into the spec, which must outlive this. It must stay declared before traceRingBuffer_,
  // whose size is read through it during construction.
  const spec::ObservabilitySpec& observability_;
  OperationMetrics metrics_;
  TraceRingBuffer traceRingBuffer_;
};

}  // namespace tembra::engine
