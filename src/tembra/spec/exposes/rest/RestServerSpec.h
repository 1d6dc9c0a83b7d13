#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tembra/spec/exposes/ServerCallSpec.h"
#include "tembra/spec/exposes/ServerSpec.h"

namespace tembra::spec {

struct RestServerOperationSpec : ServerCallSpec {
  std::string method;
};

struct RestServerResourceSpec {
  /// With "{name}" for a path parameter.
  std::string path;
  std::vector<RestServerOperationSpec> operations;
};

/// A server of JSON over HTTP.
struct RestServerSpec : ServerSpec {
  std::shared_ptr<ServerSpec> clone() const override {
    return std::make_shared<RestServerSpec>(*this);
  }

  std::vector<RestServerResourceSpec> resources;

  static std::shared_ptr<RestServerSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
