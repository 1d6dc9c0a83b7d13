/*
 * Reads what only a control server has: the scripting switch and the settings for metrics and
 * traces. ServerSpecDeserializer adds the common members afterwards.
 */
#include "tembra/spec/exposes/control/ControlServerSpec.h"

namespace tembra::spec {
namespace {

constexpr int kMaxTraceBufferSize = 100'000;

ObservabilitySpec read_observability(const SpecNode& node) {
  ObservabilitySpec observability;
  observability.metrics.enabled = node["metrics"]["enabled"].flag();
  observability.traces.enabled = node["traces"]["enabled"].flag();
  // From 1 to 100000; one left out stays absent, as do the two flags above, so no default is
  // chosen here.
  observability.traces.bufferSize = node["traces"]["bufferSize"].integer(1, kMaxTraceBufferSize);
  return observability;
}

}  // namespace

std::shared_ptr<ControlServerSpec> ControlServerSpec::read(const SpecNode& node) {
  auto server = std::make_shared<ControlServerSpec>();
  // Scripting left out counts as enabled; only an explicit false turns it off.
  server->scripting.enabled = node["scripting"]["enabled"].flag().value_or(true);
  server->observability = read_observability(node["observability"]);
  return server;
}

}  // namespace tembra::spec
