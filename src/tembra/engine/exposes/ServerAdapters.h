#pragma once

#include <memory>
#include <vector>

#include "tembra/engine/exposes/ServerAdapter.h"

namespace tembra::engine {

/// An adapter for each entry of the capability's "exposes" section, in its order.
std::vector<std::unique_ptr<ServerAdapter>> make_server_adapters(Capability& capability);

}  // namespace tembra::engine
