/*
 * Sets up the control server entirely in its constructor: first the routes, then the
 * authentication in front of them, then the HTTP server. Metrics and traces are observed only if
 * their routes exist.
 */
#include "tembra/engine/exposes/control/ControlServerAdapter.h"

#include "tembra/Capability.h"
#include "tembra/engine/exposes/control/ControlResources.h"

namespace tembra::engine {

ControlServerAdapter::ControlServerAdapter(Capability& capability,
                                           const spec::ControlServerSpec& spec)
    : ServerAdapter(capability, spec),
      observability_(spec.observability),
      traceRingBuffer_(resolveTracesBufferSize()) {
  auto router = std::make_shared<Router>();
  router->attach("GET", "/health/live", std::make_unique<HealthLiveResource>());
  router->attach("GET", "/health/ready", std::make_unique<HealthReadyResource>(capability));
  router->attach("GET", "/status", std::make_unique<StatusResource>(capability));
  router->attach("GET", "/scripting",
                 std::make_unique<ScriptingResource>(capability.getScriptingSpec()));
  if (isMetricsEnabled()) {
    // The resource keeps a reference to this same member, so what the observer records is what the
    // route shows.
    capability.addObserver(metrics_);
    router->attach("GET", "/metrics", std::make_unique<MetricsResource>(metrics_));
  }
  if (isTracesEnabled()) {
    capability.addObserver(traceRingBuffer_);
    router->attach("GET", "/traces", std::make_unique<TracesResource>(traceRingBuffer_));
  }
  // Authentication covers the whole router, so health probes need credentials too if the server
  // demands them.
  initServer(spec.address, *spec.port, buildServerChain(std::move(router)));
}

}  // namespace tembra::engine
