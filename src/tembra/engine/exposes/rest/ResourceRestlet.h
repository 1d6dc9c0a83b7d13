#pragma once

#include "tembra/engine/exposes/ExposedOperation.h"
#include "tembra/engine/exposes/Router.h"
#include "tembra/engine/exposes/rest/RestArguments.h"

namespace tembra::engine {

/// Runs one operation of a REST resource, and turns its answer or its failure into a response.
class ResourceRestlet : public ServerResource {
 public:
  /// All four must outlive this. Throws for an operation that could never run.
  ResourceRestlet(const Capability& capability, const spec::RestServerSpec& server,
                  const spec::RestServerResourceSpec& resource,
                  const spec::RestServerOperationSpec& operation);

  Response handle(const Request& request, const PathVariables& variables) const override;
  bool readsBody() const override { return true; }

 private:
  Response fail(int status, const std::exception& failure) const;

  ExposedOperation operation_;
  RestArguments arguments_;
};

}  // namespace tembra::engine
