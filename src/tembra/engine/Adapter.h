#pragma once

#include <string_view>

#include "tembra/engine/util/UriTemplate.h"

namespace tembra {
class Capability;
}

namespace tembra::engine {

/// Connects a capability to the outside, as a client or as a server.
class Adapter {
 public:
  Adapter() = default;
  Adapter(const Adapter&) = delete;
  Adapter& operator=(const Adapter&) = delete;
  virtual ~Adapter() = default;

  /// Returns as soon as the adapter is at work.
  virtual void start() = 0;

  static UriTemplate toUriTemplate(std::string_view path) { return UriTemplate(path); }
};

}  // namespace tembra::engine
