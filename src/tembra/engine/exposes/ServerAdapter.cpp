#include "tembra/engine/exposes/ServerAdapter.h"

#include "logging/Logger.h"
#include "tembra/Capability.h"
#include "tembra/engine/exposes/authentication/BasicAuthenticator.h"
#include "tembra/engine/exposes/authentication/DigestAuthenticator.h"
#include "tembra/engine/exposes/authentication/OAuth2AuthenticationRestlet.h"
#include "tembra/engine/exposes/authentication/ServerAuthenticationRestlet.h"
#include "tembra/engine/util/BindingResolver.h"
#include "tembra/engine/util/FailureContext.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLog("ServerAdapter");

template <class Spec>
bool is_a(const spec::AuthenticationSpec& authentication) {
  return dynamic_cast<const Spec*>(&authentication) != nullptr;
}

http::Credentials resolve_login(const auto& login, json::Value bindings) {
  return {BindingResolver::resolveSecret(login.username, bindings, "authentication.username"),
          BindingResolver::resolveSecret(login.password, bindings, "authentication.password")};
}

// With its templates filled.
spec::OAuth2AuthenticationSpec resolve_oauth2(spec::OAuth2AuthenticationSpec oauth2,
                                              json::Value bindings) {
  // They must not look like a condition of access.
  if (!oauth2.scopes.empty()) {
    throw errors::InvalidArgumentError("authentication.scopes cannot be checked by a server");
  }
  const auto fill = [&](std::string& text, const std::string& member) {
    text = BindingResolver::resolveSecret(text, bindings, "authentication." + member);
  };
  fill(oauth2.issuer, "issuer");
  fill(oauth2.audience, "audience");
  fill(oauth2.jwksUri, "jwksUri");
  if (oauth2.resource) fill(*oauth2.resource, "resource");
  return oauth2;
}

}  // namespace

void ServerAdapter::start() {
  if (!handler_) return;
  server_ = std::make_unique<httpserver::Server>(address_, port_, *handler_);
  port_ = server_->port();
  kLog.info("The " + spec_.type + " server \"" + spec_.namespaceName + "\" listens on " +
            getOrigin());
}

std::string ServerAdapter::getOrigin() const {
  return "http://" + httpserver::authority(address_, port_);
}

void ServerAdapter::initServer(std::string address, int port, RestletPtr handler) {
  address_ = std::move(address);
  port_ = port;
  handler_ = std::move(handler);
}

RestletPtr ServerAdapter::buildServerChain(RestletPtr next) const {
  if (!spec_.authentication) return next;
  const spec::AuthenticationSpec& authentication = *spec_.authentication;
  const json::Value bindings = capability_.getBindings();
  return building("Server " + spec_.shownName(), [&]() -> RestletPtr {
    if (const auto* oauth2 = dynamic_cast<const spec::OAuth2AuthenticationSpec*>(&authentication)) {
      return createOAuth2Restlet(resolve_oauth2(*oauth2, bindings), std::move(next));
    }
    if (is_a<spec::BasicAuthenticationSpec>(authentication) ||
        is_a<spec::DigestAuthenticationSpec>(authentication)) {
      return buildChallengeAuthenticator(authentication, std::move(next));
    }
    return std::make_shared<ServerAuthenticationRestlet>(authentication, std::move(next), bindings);
  });
}

RestletPtr ServerAdapter::createOAuth2Restlet(const spec::OAuth2AuthenticationSpec& authentication,
                                              RestletPtr next) const {
  return std::make_shared<OAuth2AuthenticationRestlet>(authentication, std::move(next));
}

RestletPtr ServerAdapter::buildChallengeAuthenticator(
    const spec::AuthenticationSpec& authentication, RestletPtr next) const {
  const json::Value bindings = capability_.getBindings();
  if (const auto* basic = dynamic_cast<const spec::BasicAuthenticationSpec*>(&authentication)) {
    return std::make_shared<BasicAuthenticator>(resolve_login(*basic, bindings), std::move(next));
  }
  const auto& digest = dynamic_cast<const spec::DigestAuthenticationSpec&>(authentication);
  return std::make_shared<DigestAuthenticator>(resolve_login(digest, bindings), std::move(next));
}

}  // namespace tembra::engine
