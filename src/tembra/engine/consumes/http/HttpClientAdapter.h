#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/Builder.h"
#include "tembra/engine/consumes/ClientAdapter.h"
#include "tembra/engine/consumes/http/ClientCredentials.h"
#include "tembra/engine/consumes/http/ConsumedOperation.h"
#include "tembra/engine/consumes/tunnel/TunnelRouteTable.h"

namespace tembra::engine {

/// The client of one consumed HTTP API, for any number of threads.
class HttpClientAdapter : public ClientAdapter {
 public:
  /// `spec` and the bindings must outlive this. Throws for an API that could never be called.
  HttpClientAdapter(const Capability& capability, const spec::HttpClientSpec& spec,
                    json::Value bindings, TunnelRouteTable tunnels);

  /// Connections are opened by the first call that needs them.
  void start() override {}

  /// By "namespace/resource/operation"; null when there is none.
  const ConsumedOperation* getOperationSpec(std::string_view name) const;

  /// The request without its credentials. Throws InvalidArgumentError for unusable `parameters`.
  http::Request requestFor(const ConsumedOperation& operation, json::Value parameters) const;

  /// Adds the credentials and sends. Throws IoError when no whole answer arrives.
  http::Response send(http::Request request) const;

  /// Throws InvalidArgumentError for an unusable `baseUri`.
  static std::string extractHost(const spec::HttpClientSpec& spec, json::Value bindings);

 private:
  json::Value getRequestParametersWithBindings(json::Builder& builder,
                                               json::Value parameters) const;
  void selectTunnel(http::Request& request) const;

  json::Value bindings_;
  std::string baseUri_;
  TunnelRouteTable tunnels_;
  http::Client httpClient_;
  ClientCredentials credentials_;
  std::vector<ConsumedOperation> operations_;
};

}  // namespace tembra::engine
