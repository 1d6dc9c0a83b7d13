#include "tembra/engine/consumes/http/AccessTokens.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "tembra/engine/util/BindingResolver.h"
#include "tembra/engine/util/ParameterTypes.h"
#include "text/Base64.h"
#include "text/Unicode.h"
#include "text/Url.h"

namespace tembra::engine {
namespace {

using std::chrono::seconds;

constexpr std::size_t kMaxAnswerSize = 256 << 10;
constexpr seconds kAssumedLifetime{3600};
/// A token must still be valid when the request arrives.
constexpr seconds kLargestMargin{30};

// Some servers write the number as a string.
seconds lifetime_of(json::Value answer) {
  const std::string digits = answer["expires_in"].text();
  int count = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return result.ec == std::errc() ? seconds(count) : kAssumedLifetime;
}

bool is_visible(char character) { return character > ' ' && character <= '~'; }

}  // namespace

std::string basic_authorization(const std::string& username, const std::string& password) {
  return "Basic " + text::base64_encode(username + ':' + password);
}

AccessTokens::AccessTokens(const spec::OAuth2AuthenticationSpec& spec, json::Value bindings,
                           Send send, seconds timeout)
    : send_(std::move(send)), timeout_(timeout) {
  const auto secret = [&](const std::string& text, const std::string& member) {
    return BindingResolver::resolveSecret(text, bindings, member);
  };
  request_.method = "POST";
  request_.url = secret(spec.tokenUri, "tokenUri");
  if (!http::host_of(request_.url)) {
    throw errors::InvalidArgumentError("tokenUri is not an http or https URL");
  }
  const std::string client_id = text::percent_encode(secret(spec.clientId, "clientId"));
  const std::string client_secret = text::percent_encode(secret(spec.clientSecret, "clientSecret"));
  request_.headers = {{"Authorization", basic_authorization(client_id, client_secret)},
                      {"Content-Type", "application/x-www-form-urlencoded"},
                      {"Accept", "application/json"}};
  request_.body = "grant_type=client_credentials";
  if (!spec.scopes.empty()) {
    *request_.body += "&scope=" + text::percent_encode(text::join(spec.scopes, " "));
  }
  request_.maxBodySize = kMaxAnswerSize;
}

std::string AccessTokens::authorization() {
  const std::unique_lock lock(mutex_, std::chrono::system_clock::now() + timeout_);
  try {
    if (!lock) throw errors::IoError("Timeout was reached");
    if (authorization_.empty() || std::chrono::steady_clock::now() >= renewAt_) renew();
  } catch (const errors::IoError& failure) {
    throw errors::IoError("No access token: " + errors::describe(failure),
                          std::current_exception());
  }
  return authorization_;
}

void AccessTokens::forget(std::string_view authorization) {
  const std::unique_lock lock(mutex_, std::chrono::system_clock::now() + timeout_);
  if (lock && authorization_ == authorization) authorization_.clear();
}

void AccessTokens::renew() {
  const auto asked_at = std::chrono::steady_clock::now();
  const http::Response response = send_(request_);
  if (response.status != 200) {
    throw errors::IoError("HTTP status " + std::to_string(response.status));
  }
  const json::Tree answer = read_typed_text(response.body);
  const std::string_view token = answer.root()["access_token"].asString();
  if (token.empty() || !std::ranges::all_of(token, is_visible)) {
    throw errors::IoError("The answer holds no usable access_token");
  }
  authorization_ = "Bearer " + std::string(token);
  const seconds lifetime = lifetime_of(answer.root());
  renewAt_ = asked_at + lifetime - std::min(lifetime / 10, kLargestMargin);
}

}  // namespace tembra::engine
