#include "tembra/engine/consumes/http/ClientCredentials.h"

#include <utility>

#include "tembra/engine/consumes/http/ConsumedOperation.h"
#include "tembra/engine/util/BindingResolver.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

// Some APIs take a key as the user name and no password.
http::Credentials login_of(const auto& spec, json::Value bindings) {
  http::Credentials login{BindingResolver::resolveSecret(spec.username, bindings, "username"), ""};
  if (!spec.password.empty()) {
    login.password = BindingResolver::resolveSecret(spec.password, bindings, "password");
  }
  return login;
}

void replace_header(http::Headers& headers, http::Header header) {
  std::erase_if(headers, [&](const http::Header& other) {
    return text::equals_ignoring_case(other.name, header.name);
  });
  headers.push_back(std::move(header));
}

}  // namespace

ClientCredentials::ClientCredentials(const spec::HttpClientSpec& client, json::Value bindings,
                                     AccessTokens::Send send) {
  const spec::AuthenticationSpec* spec = client.authentication.get();
  if (const auto* key = dynamic_cast<const spec::ApiKeyAuthenticationSpec*>(spec)) {
    auto& place = key->in == "query" ? queryParameter_ : header_;
    place = {key->name, BindingResolver::resolveSecret(key->apiKey, bindings, "apiKey")};
  } else if (const auto* bearer = dynamic_cast<const spec::BearerAuthenticationSpec*>(spec)) {
    header_ = {"Authorization",
               "Bearer " + BindingResolver::resolveSecret(bearer->token, bindings, "token")};
  } else if (const auto* basic = dynamic_cast<const spec::BasicAuthenticationSpec*>(spec)) {
    const auto [username, password] = login_of(*basic, bindings);
    spec::BasicAuthenticationSpec::checkUsername(username, "username");
    header_ = {"Authorization", basic_authorization(username, password)};
  } else if (const auto* digest = dynamic_cast<const spec::DigestAuthenticationSpec*>(spec)) {
    digest_ = login_of(*digest, bindings);
    http::check_header({"Authorization", digest_->username});
  } else if (const auto* oauth2 = dynamic_cast<const spec::OAuth2AuthenticationSpec*>(spec)) {
    tokens_.emplace(*oauth2, bindings, std::move(send), client.timeout);
  }
  if (header_) http::check_header(*header_);
}

void ClientCredentials::setChallengeResponse(http::Request& request) const {
  request.digest = digest_;
  if (header_) replace_header(request.headers, *header_);
  if (tokens_) replace_header(request.headers, {"Authorization", tokens_->authorization()});
  if (queryParameter_) {
    add_query_parameter(request.url, queryParameter_->name, queryParameter_->value);
  }
}

void ClientCredentials::onRefused(const http::Request& request) const {
  if (tokens_) tokens_->forget(*http::find_header(request.headers, "Authorization"));
}

}  // namespace tembra::engine
