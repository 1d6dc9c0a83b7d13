#pragma once

#include <memory>
#include <string>

#include "tembra/spec/SectionEntry.h"

namespace tembra::spec {

/// A consumed API. Imports and the types without a class of their own are of this very class.
struct ClientSpec : SectionEntry {
  virtual ~ClientSpec() = default;
  virtual std::shared_ptr<ClientSpec> clone() const { return std::make_shared<ClientSpec>(*this); }

  /// "http", "graphql", "grpc" or "soap"; empty for an import.
  std::string type;
};

struct ClientSpecDeserializer {
  static std::shared_ptr<ClientSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
