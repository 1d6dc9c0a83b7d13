#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/InputParameterSpec.h"
#include "tembra/spec/consumes/ClientSpec.h"
#include "tembra/spec/consumes/http/AuthenticationSpec.h"
#include "tembra/spec/consumes/http/tunnel/TunnelConfigSpec.h"

namespace tembra::spec {

struct HttpClientOperationSpec {
  std::string name;
  std::optional<std::string> description;
  std::string method;
  std::vector<InputParameterSpec> inputParameters;
  /// What the answer is converted from, or "binary" to keep its bytes.
  std::optional<std::string> format;
  /// The ".proto" file or the Avro schema file.
  std::optional<std::string> schema;
  /// The name of the Protobuf message.
  std::optional<std::string> message;
  /// Chooses the HTML tables or the Markdown sections.
  std::optional<std::string> selector;
};

struct HttpClientResourceSpec {
  std::string name;
  /// Below the base URI, with "{name}" for a path parameter.
  std::string path;
  std::vector<HttpClientOperationSpec> operations;
};

/// A consumed HTTP API.
struct HttpClientSpec : ClientSpec {
  std::shared_ptr<ClientSpec> clone() const override {
    return std::make_shared<HttpClientSpec>(*this);
  }

  std::string baseUri;
  std::chrono::seconds timeout{};
  std::shared_ptr<const AuthenticationSpec> authentication;
  std::shared_ptr<const TunnelConfigSpec> tunnel;
  /// Those of every operation.
  std::vector<InputParameterSpec> inputParameters;
  std::vector<HttpClientResourceSpec> resources;

  static std::shared_ptr<HttpClientSpec> read(const SpecNode& node);
};

}  // namespace tembra::spec
