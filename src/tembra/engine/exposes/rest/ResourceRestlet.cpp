/*
 * Handles a REST request in three steps: collect the arguments, run the operation, shape its
 * output into a response. Failures of these steps arrive as exceptions, whose type picks the
 * status.
 */
#include "tembra/engine/exposes/rest/ResourceRestlet.h"

#include "errors/Errors.h"
#include "logging/Logger.h"
#include "tembra/engine/consumes/UpstreamError.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLog("ResourceRestlet");

Response respond(StepOutput output) {
  if (auto& binary = output.binary) {
    return {200, {{"Content-Type", binary->mediaType}}, std::move(binary->bytes)};
  }
  // An operation that yields no value is answered with 204 and no body.
  return output.value.root().isMissing() ? Response{204} : json_response(output.value.root());
}

}  // namespace

// `operation_` has to be initialized first, since `arguments_` takes its parameters; the order of
// the members in the class decides that.
ResourceRestlet::ResourceRestlet(const Capability& capability, const spec::RestServerSpec& server,
                                 const spec::RestServerResourceSpec& resource,
                                 const spec::RestServerOperationSpec& operation)
    : operation_(capability, server, operation, operation.method + ' ' + resource.path),
      arguments_(resource, operation, operation_.parameters()) {}

Response ResourceRestlet::handle(const Request& request, const PathVariables& variables) const {
  try {
    const json::Tree arguments = arguments_.read(request, variables);
    return respond(operation_.run(arguments.root()));
  } catch (const errors::InvalidArgumentError& refusal) {
    // The caller's mistake, so it is answered but not logged.
    return error_response(400, errors::describe(refusal));
  } catch (const UpstreamError& failure) {
    // Caught ahead of `std::exception`, which would turn it into a 500.
    return fail(502, failure);
  } catch (const std::exception& failure) {
    return fail(500, failure);
  }
}

Response ResourceRestlet::fail(int status, const std::exception& failure) const {
  const std::string reason = errors::describe(failure);
  kLog.error("Error handling " + operation_.name() + ": " + reason);
  return error_response(status, reason);
}

}  // namespace tembra::engine
