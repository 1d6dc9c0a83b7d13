/*
 * Reads the resources of a REST server, each a path with its operations. The common server members
 * come later, from ServerSpecDeserializer.
 */
#include "tembra/spec/exposes/rest/RestServerSpec.h"

#include "tembra/spec/util/HttpMembers.h"

namespace tembra::spec {
namespace {

RestServerOperationSpec read_operation(const SpecNode& node) {
  RestServerOperationSpec operation;
  operation.readCall(node);
  // readCall ignores the method, as other calls have none to read, so it is taken here.
  operation.method = read_method(node["method"]);
  return operation;
}

RestServerResourceSpec read_resource(const SpecNode& node) {
  return {
      .path = read_resource_path(node["path"]),
      .operations = node["operations"].namedList(read_operation),
  };
}

}  // namespace

std::shared_ptr<RestServerSpec> RestServerSpec::read(const SpecNode& node) {
  auto server = std::make_shared<RestServerSpec>();
  server->resources = node["resources"].list(read_resource);
  return server;
}

}  // namespace tembra::spec
