#pragma once

#include "tembra/engine/Adapter.h"
#include "tembra/spec/consumes/ClientSpec.h"

namespace tembra::engine {

/// The client of one consumed API.
class ClientAdapter : public Adapter {
 public:
  ClientAdapter(const Capability& capability, const spec::ClientSpec& spec)
      : capability_(capability), spec_(spec) {}

  const Capability& getCapability() const { return capability_; }
  const spec::ClientSpec& getSpec() const { return spec_; }

 private:
  const Capability& capability_;
  const spec::ClientSpec& spec_;
};

}  // namespace tembra::engine
