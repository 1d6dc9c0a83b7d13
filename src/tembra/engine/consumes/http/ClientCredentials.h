#pragma once

#include <optional>

#include "tembra/engine/consumes/http/AccessTokens.h"
#include "tembra/spec/consumes/http/HttpClientSpec.h"

namespace tembra::engine {

/// A consumer's `authentication`, with its secrets resolved.
class ClientCredentials {
 public:
  /// `send` reaches the token endpoint. Throws InvalidArgumentError for an unusable secret.
  ClientCredentials(const spec::HttpClientSpec& client, json::Value bindings,
                    AccessTokens::Send send);

  /// Replaces a header parameter of the same name. Throws IoError when no token can be had.
  void setChallengeResponse(http::Request& request) const;

  /// The API has answered this request with 401.
  void onRefused(const http::Request& request) const;

 private:
  std::optional<http::Header> header_;
  std::optional<http::Header> queryParameter_;
  std::optional<http::Credentials> digest_;
  mutable std::optional<AccessTokens> tokens_;
};

}  // namespace tembra::engine
