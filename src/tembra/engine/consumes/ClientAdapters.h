#pragma once

#include <memory>
#include <vector>

#include "tembra/engine/consumes/ClientAdapter.h"
#include "tembra/engine/consumes/tunnel/TunnelBootstrap.h"

namespace tembra::engine {

/// An adapter for each HTTP entry of the capability's "consumes" section, in its order, with their
/// tunnels started.
std::vector<std::unique_ptr<ClientAdapter>> make_client_adapters(const Capability& capability,
                                                                 const TunnelProviders& providers);

}  // namespace tembra::engine
