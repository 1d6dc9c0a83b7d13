/*
 * Reads a consumed entry as a plain ClientSpec first, which settles whether it is an import, and
 * then by its type.
 */
#include "tembra/spec/consumes/ClientSpec.h"

#include "tembra/spec/consumes/http/AuthenticationSpec.h"
#include "tembra/spec/consumes/http/HttpClientSpec.h"

namespace tembra::spec {

std::shared_ptr<ClientSpec> ClientSpecDeserializer::read(const SpecNode& node) {
  auto client = std::make_shared<ClientSpec>();
  client->readEntry(node);
  if (client->isImport()) return client;

  const std::string type = node["type"].requiredOneOf({"http", "graphql", "grpc", "soap"});
  node.ignore({"baseUri", "authentication", "resources"});
  if (type == "http") {
    // This replaces the object filled above, so the entry members have to be read again into the
    // new one.
    client = HttpClientSpec::read(node);
    client->readEntry(node);
  } else {
    AuthenticationSpec::refuseEmpty(node["authentication"]);
  }
  client->type = type;
  return client;
}

}  // namespace tembra::spec
