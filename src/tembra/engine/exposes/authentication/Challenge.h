#pragma once

#include <string>
#include <string_view>

#include "tembra/engine/exposes/Restlet.h"

namespace tembra::engine {

inline constexpr std::string_view kRealm = "tembra";

/// A 401 with its challenge (RFC 9110, 11.6.1). Each of the `parameters` begins with ", ".
inline Response unauthorized(const std::string& scheme, const std::string& parameters = "",
                             std::string_view message = "Valid credentials are required") {
  const std::string challenge = scheme + " realm=\"" + std::string(kRealm) + '"' + parameters;
  return error_response(401, message, {{"WWW-Authenticate", challenge}});
}

}  // namespace tembra::engine
