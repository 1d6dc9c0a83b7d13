/*
 * Turns an authentication node into the spec class that its type names, handed out as a pointer to
 * const. Consumers and exposed servers both come through read, which refuses an empty node,
 * answers null for one left out and then picks a reader by type. Members left out pass the readers
 * without a fault, so a caller that needs a filled token or password has to check for it.
 */
#include "tembra/spec/consumes/http/AuthenticationSpec.h"

#include "errors/Errors.h"

namespace tembra::spec {
namespace {

using Authentication = std::shared_ptr<const AuthenticationSpec>;

Authentication read_api_key(const SpecNode& node) {
  auto spec = std::make_shared<ApiKeyAuthenticationSpec>();
  spec->apiKey = node["apiKey"].text().value_or("");
  spec->name = node["name"].text().value_or("X-API-Key");
  // Left out, the key goes in a header, by default the X-API-Key of the line above.
  spec->in = node["in"].oneOf({"header", "query"}).value_or("header");
  return spec;
}

// Basic and digest differ only in class, which is what later tells them apart, since no type text
// is kept.
template <class Spec>
Authentication read_login(const SpecNode& node) {
  auto spec = std::make_shared<Spec>();
  spec->username = node["username"].text().value_or("");
  spec->password = node["password"].text().value_or("");
  return spec;
}

Authentication read_bearer(const SpecNode& node) {
  auto spec = std::make_shared<BearerAuthenticationSpec>();
  spec->token = node["token"].text().value_or("");
  return spec;
}

Authentication read_oauth2(const SpecNode& node) {
  auto spec = std::make_shared<OAuth2AuthenticationSpec>();
  spec->tokenUri = node["tokenUri"].text().value_or("");
  spec->clientId = node["clientId"].text().value_or("");
  spec->clientSecret = node["clientSecret"].text().value_or("");
  spec->scopes = node["scopes"].texts();
  spec->issuer = node["issuer"].text().value_or("");
  spec->audience = node["audience"].text().value_or("");
  spec->jwksUri = node["jwksUri"].text().value_or("");
  // Unlike its neighbours it stays optional, so one left out can be told from an empty text.
  spec->resource = node["resource"].text();
  return spec;
}

}  // namespace

Authentication AuthenticationSpec::read(const SpecNode& node) {
  // Comes before the test for presence, so that an empty node fails here and is not taken for a
  // choice of no authentication.
  refuseEmpty(node);
  if (!node.isPresent()) return nullptr;
  const std::string type =
      node["type"].requiredOneOf({"apikey", "basic", "bearer", "digest", "oauth2"});
  if (type == "apikey") return read_api_key(node);
  if (type == "basic") return read_login<BasicAuthenticationSpec>(node);
  if (type == "bearer") return read_bearer(node);
  if (type == "digest") return read_login<DigestAuthenticationSpec>(node);
  // Only "oauth2" is left, as requiredOneOf limits the type; a type added to that list needs its
  // own branch above.
  return read_oauth2(node);
}

void AuthenticationSpec::refuseEmpty(const SpecNode& node) {
  if (node.isEmpty()) node.fail("is empty");
}

void BasicAuthenticationSpec::checkUsername(const std::string& username, const std::string& what) {
  if (username.find(':') != std::string::npos) {
    throw errors::InvalidArgumentError(what + " must not contain ':'");
  }
}

}  // namespace tembra::spec
