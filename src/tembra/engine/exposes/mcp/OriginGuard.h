#pragma once

#include <string>

#include "tembra/engine/exposes/ServerAdapter.h"

namespace tembra::engine {

/// An absolute URL without its path.
inline std::string origin_of(const std::string& url) {
  return url.substr(0, url.find('/', url.find("//") + 2));
}

/// Keeps web pages of other origins from using the server through their visitor's browser. The
/// "Host" header is no guide here: a page that has rebound its name in the DNS controls it too.
class OriginGuard : public Guard {
 public:
  OriginGuard(const ServerAdapter& server, RestletPtr next);

 private:
  std::optional<Response> intercept(const Request& head) const override;
  bool isOwn(std::string_view origin) const;

  const ServerAdapter& server_;
  /// That of the OAuth 2 "resource", under which a proxy offers the server.
  std::optional<std::string> publicOrigin_;
};

}  // namespace tembra::engine
