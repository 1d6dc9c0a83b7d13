/*
 * Reads the members that only an HTTP consumer has, from the base URI down through resources to
 * their operations. ClientSpecDeserializer calls it once the type is known and then adds the entry
 * members and the type, which are still unset in the client returned here.
 */
#include "tembra/spec/consumes/http/HttpClientSpec.h"

#include "tembra/spec/util/HttpMembers.h"

namespace tembra::spec {
namespace {

constexpr int kDefaultTimeoutSeconds = 30;
constexpr int kMaxTimeoutSeconds = 3600;

HttpClientOperationSpec read_operation(const SpecNode& node) {
  // Braced initialisers run in the order written, so the name is read before the method and the
  // parameters.
  return {
      .name = node["name"].requiredText(),
      .description = node["description"].text(),
      .method = read_method(node["method"]),
      .inputParameters = node["inputParameters"].namedList(InputParameterSpec::read),
      .format = node["format"].text(),
      .schema = node["schema"].path(),
      .message = node["message"].text(),
      .selector = node["selector"].text(),
  };
}

HttpClientResourceSpec read_resource(const SpecNode& node) {
  return {
      .name = node["name"].requiredText(),
      .path = read_resource_path(node["path"]),
      .operations = node["operations"].namedList(read_operation),
  };
}

}  // namespace

std::shared_ptr<HttpClientSpec> HttpClientSpec::read(const SpecNode& node) {
  auto client = std::make_shared<HttpClientSpec>();
  client->baseUri = node["baseUri"].requiredText();
  // Whole seconds from 1 to 3600: a document cannot ask for 0 to switch the timeout off, and one
  // that leaves it out gets 30.
  client->timeout = std::chrono::seconds(
      node["timeout"].integer(1, kMaxTimeoutSeconds).value_or(kDefaultTimeoutSeconds));
  // Null here means that the document has no authentication for this consumer.
  client->authentication = AuthenticationSpec::read(node["authentication"]);
  client->tunnel = TunnelConfigSpec::read(node["tunnel"]);
  client->inputParameters = node["inputParameters"].namedList(InputParameterSpec::read);
  client->resources = node["resources"].namedList(read_resource);
  return client;
}

}  // namespace tembra::spec
