/*
 * Reads an exposed entry, stopping early for an import, and otherwise lets the reader of its type
 * build the object. The members common to servers are filled in afterwards, so those readers
 * return a server without address, port or authentication.
 */
#include "tembra/spec/exposes/ServerSpec.h"

#include "tembra/spec/exposes/control/ControlServerSpec.h"
#include "tembra/spec/exposes/mcp/McpServerSpec.h"
#include "tembra/spec/exposes/rest/RestServerSpec.h"
#include "tembra/spec/exposes/skill/SkillServerSpec.h"

namespace tembra::spec {
namespace {

constexpr int kMaxPort = 65535;

std::shared_ptr<ServerSpec> read_kind(const std::string& type, const SpecNode& node) {
  if (type == "rest") return RestServerSpec::read(node);
  if (type == "mcp") return McpServerSpec::read(node);
  if (type == "skill") return SkillServerSpec::read(node);
  // The caller has limited the type to four values, so this is "control".
  return ControlServerSpec::read(node);
}

}  // namespace

std::shared_ptr<ServerSpec> ServerSpecDeserializer::read(const SpecNode& node) {
  auto server = std::make_shared<ServerSpec>();
  server->readEntry(node);
  if (server->isImport()) return server;

  const std::string type = node["type"].requiredOneOf({"rest", "mcp", "skill", "control"});
  node.ignore({"resources"});
  // The new object knows nothing of the entry read above, hence the second readEntry.
  server = read_kind(type, node);
  server->readEntry(node);
  server->type = type;
  // A server is reachable from its own machine only, unless the document gives another address.
  server->address = node["address"].text().value_or("127.0.0.1");
  server->port = node["port"].integer(0, kMaxPort);
  server->authentication = AuthenticationSpec::read(node["authentication"]);
  server->maxBinarySize = node["maxBinarySize"].numberOrText();
  // Standard input has no credentials to check, and must not look as if it had.
  if (!server->port && (type != "mcp" || server->authentication)) node["port"].fail("is required");
  return server;
}

}  // namespace tembra::spec
