#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/SpecNode.h"

namespace tembra::spec {

/// The credentials that a consumer sends or that a server demands. The texts are templates over
/// the bindings, and one that the document leaves out is empty.
struct AuthenticationSpec {
  virtual ~AuthenticationSpec() = default;

  /// Null when the node is left out. Throws IoError for one that is there but empty: an author who
  /// meant to switch it on, or commented it out for a moment, would leave the server open.
  static std::shared_ptr<const AuthenticationSpec> read(const SpecNode& node);

  /// The same refusal, for a kind that has no use for what the node holds.
  static void refuseEmpty(const SpecNode& node);
};

struct ApiKeyAuthenticationSpec : AuthenticationSpec {
  std::string apiKey;
  /// Of the header or the query parameter.
  std::string name;
  /// "header" or "query".
  std::string in;
};

struct BasicAuthenticationSpec : AuthenticationSpec {
  std::string username;
  std::string password;

  /// The first colon ends the user name (RFC 7617 §2), so `a:b` and `c` would also let in `a` and
  /// `b:c`. Throws InvalidArgumentError, beginning with `what`, for a filled name with one.
  static void checkUsername(const std::string& username, const std::string& what);
};

struct BearerAuthenticationSpec : AuthenticationSpec {
  std::string token;
};

struct DigestAuthenticationSpec : AuthenticationSpec {
  std::string username;
  std::string password;
};

struct OAuth2AuthenticationSpec : AuthenticationSpec {
  // How a consumer obtains a token.
  std::string tokenUri;
  std::string clientId;
  std::string clientSecret;
  std::vector<std::string> scopes;

  // How a server checks one.
  std::string issuer;
  std::string audience;
  std::string jwksUri;
  /// The address under which clients reach the server (RFC 9728).
  std::optional<std::string> resource;
};

}  // namespace tembra::spec
