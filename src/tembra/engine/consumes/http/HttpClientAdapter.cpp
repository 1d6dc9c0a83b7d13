#include "tembra/engine/consumes/http/HttpClientAdapter.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "tembra/engine/util/BindingResolver.h"
#include "tembra/engine/util/FailureContext.h"

namespace tembra::engine {
namespace {

std::string base_uri_of(const spec::HttpClientSpec& spec, json::Value bindings) {
  std::string uri = BindingResolver::resolveSecret(spec.baseUri, bindings, "baseUri");
  if (!http::host_of(uri) || uri.find_first_of("?#") != std::string::npos) {
    throw errors::InvalidArgumentError("baseUri must be an http or https URL without a query");
  }
  if (uri.ends_with('/')) uri.pop_back();
  return uri;
}

void setHeaders(http::Request& request, const ConsumedOperation& operation) {
  const auto set_default = [&](const std::string& name, const std::string& value) {
    if (!http::find_header(request.headers, name)) request.headers.push_back({name, value});
  };
  if (request.body) set_default("Content-Type", "application/json");
  if (const auto& converter = operation.converter()) {
    set_default("Accept", std::string(media_type_of(converter->format())) + ", */*;q=0.1");
  }
}

}  // namespace

HttpClientAdapter::HttpClientAdapter(const Capability& capability, const spec::HttpClientSpec& spec,
                                     json::Value bindings, TunnelRouteTable tunnels)
    : ClientAdapter(capability, spec),
      bindings_(bindings),
      baseUri_(base_uri_of(spec, bindings)),
      tunnels_(std::move(tunnels)),
      httpClient_(spec.timeout),
      credentials_(spec, bindings, [this](http::Request request) {
        selectTunnel(request);
        return httpClient_.send(request);
      }) {
  for (const spec::HttpClientResourceSpec& resource : spec.resources) {
    for (const spec::HttpClientOperationSpec& operation : resource.operations) {
      building(resource.name + '/' + operation.name,
               [&] { operations_.emplace_back(spec, resource, operation); });
    }
  }
}

const ConsumedOperation* HttpClientAdapter::getOperationSpec(std::string_view name) const {
  const auto found = std::ranges::find(operations_, name, &ConsumedOperation::name);
  return found != operations_.end() ? &*found : nullptr;
}

http::Request HttpClientAdapter::requestFor(const ConsumedOperation& operation,
                                            json::Value parameters) const {
  json::Builder builder;
  http::Request request = operation.resolveInputParametersToRequest(
      baseUri_, parameters, getRequestParametersWithBindings(builder, parameters));
  setHeaders(request, operation);
  return request;
}

http::Response HttpClientAdapter::send(http::Request request) const {
  credentials_.setChallengeResponse(request);
  selectTunnel(request);
  http::Response response = httpClient_.send(request);
  if (response.status == 401) credentials_.onRefused(request);
  return response;
}

std::string HttpClientAdapter::extractHost(const spec::HttpClientSpec& spec, json::Value bindings) {
  return *http::host_of(base_uri_of(spec, bindings));
}

json::Value HttpClientAdapter::getRequestParametersWithBindings(json::Builder& builder,
                                                                json::Value parameters) const {
  std::vector<json::Member> members;
  std::ranges::copy(parameters.members(), std::back_inserter(members));
  std::ranges::copy(bindings_.members(), std::back_inserter(members));
  return builder.object(members);
}

// A tunnelled host is reached through its tunnel also when a redirect leads there, and what its
// own redirects lead to stays in its tunnel.
void HttpClientAdapter::selectTunnel(http::Request& request) const {
  const auto tunnel_of = [this](const std::string& url) {
    return tunnels_.find(http::host_of(url).value_or(""));
  };
  request.connectTo = [tunnel_of, first = tunnel_of(request.url)](const std::string& url) {
    const std::shared_ptr<Tunnel> tunnel = tunnel_of(url);
    if (tunnel || first) return std::optional((tunnel ? tunnel : first)->entranceFor(url));
    return std::optional<std::string>();
  };
}

}  // namespace tembra::engine
