/*
 * Builds a ZitiTunnelConfigSpec for a node that is there, as "ziti" is the one type accepted;
 * identity and service may be left out.
 */
#include "tembra/spec/consumes/http/tunnel/TunnelConfigSpec.h"

namespace tembra::spec {

std::shared_ptr<const TunnelConfigSpec> TunnelConfigSpec::read(const SpecNode& node) {
  if (!node.isPresent()) return nullptr;
  auto tunnel = std::make_shared<ZitiTunnelConfigSpec>();
  tunnel->type = node["type"].requiredOneOf({"ziti"});
  tunnel->identity = node["identity"].text();
  tunnel->service = node["service"].text();
  return tunnel;
}

}  // namespace tembra::spec
