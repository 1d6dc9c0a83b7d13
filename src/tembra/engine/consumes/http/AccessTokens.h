#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "http/Client.h"
#include "json/Value.h"
#include "tembra/spec/consumes/http/AuthenticationSpec.h"

namespace tembra::engine {

/// Obtains tokens by the client credentials grant (RFC 6749, 4.4). All threads share one token
/// until it expires.
class AccessTokens {
 public:
  using Send = std::function<http::Response(http::Request)>;

  /// `timeout` bounds the wait for another thread's request. Throws InvalidArgumentError.
  AccessTokens(const spec::OAuth2AuthenticationSpec& spec, json::Value bindings, Send send,
               std::chrono::seconds timeout);

  /// The value of an Authorization header. Throws IoError.
  std::string authorization();

  /// The API has refused this authorization, so the next call asks for a new token.
  void forget(std::string_view authorization);

 private:
  void renew();

  http::Request request_;
  Send send_;
  std::chrono::seconds timeout_;
  std::timed_mutex mutex_;
  std::string authorization_;
  std::chrono::steady_clock::time_point renewAt_;
};

/// The value of an Authorization header (RFC 7617).
std::string basic_authorization(const std::string& username, const std::string& password);

}  // namespace tembra::engine
