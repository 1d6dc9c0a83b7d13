#pragma once

#include "tembra/engine/Adapter.h"
#include "tembra/spec/exposes/ServerSpec.h"

namespace tembra::engine {

/// One exposed server, which works on threads of its own. One that ends without being told to
/// calls Capability::onServerEnded.
class ServerAdapter : public Adapter {
 public:
  ServerAdapter(Capability& capability, const spec::ServerSpec& spec)
      : capability_(capability), spec_(spec) {}

  /// Finishes the requests in hand and returns when the threads have ended. Does nothing for a
  /// server that is not running.
  virtual void stop() = 0;

  Capability& getCapability() const { return capability_; }
  const spec::ServerSpec& getSpec() const { return spec_; }

 private:
  Capability& capability_;
  const spec::ServerSpec& spec_;
};

}  // namespace tembra::engine
