/*
 * Gives each operation of each resource its own restlet in the router, under the operation's
 * method and the resource's path, then starts up the server side with that router.
 */
#include "tembra/engine/exposes/rest/RestServerAdapter.h"

#include "tembra/engine/exposes/rest/ResourceRestlet.h"

namespace tembra::engine {

RestServerAdapter::RestServerAdapter(Capability& capability, const spec::RestServerSpec& spec)
    : ServerAdapter(capability, spec), spec_(spec) {
  for (const spec::RestServerResourceSpec& resource : spec.resources) {
    for (const spec::RestServerOperationSpec& operation : resource.operations) {
      router_->attach(operation.method, resource.path,
                      std::make_unique<ResourceRestlet>(capability, spec, resource, operation));
    }
  }
  // Comes last, once all routes are attached; the spec must have a port here.
  initServer(spec.address, *spec.port, buildServerChain(router_));
}

}  // namespace tembra::engine
