#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tembra/spec/SectionEntry.h"
#include "tembra/spec/consumes/http/AuthenticationSpec.h"

namespace tembra::spec {

/// An exposed server. Only imports are of this very class.
struct ServerSpec : SectionEntry {
  virtual ~ServerSpec() = default;
  virtual std::shared_ptr<ServerSpec> clone() const { return std::make_shared<ServerSpec>(*this); }

  /// "rest", "mcp", "skill" or "control"; empty for an import.
  std::string type;
  std::string address;
  /// Absent only for MCP over standard input and output; 0 lets the system choose.
  std::optional<int> port;
  std::shared_ptr<const AuthenticationSpec> authentication;
  /// The bound on binary answers, as a size text.
  std::optional<std::string> maxBinarySize;
};

struct ServerSpecDeserializer {
  static std::shared_ptr<ServerSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
