#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "httpserver/Server.h"

namespace tembra::engine {

using httpserver::error_response;
using httpserver::json_response;
using httpserver::Request;
using httpserver::Response;

/// A link in the chain of handlers that a server's requests pass through.
using Restlet = httpserver::Handler;
using RestletPtr = std::shared_ptr<const Restlet>;

/// Passes on the requests that it does not answer itself. It decides before a body is read, so a
/// stranger cannot make the server keep one.
class Guard : public Restlet {
 public:
  explicit Guard(RestletPtr next) : next_(std::move(next)) {}

  std::optional<Response> screen(const Request& head) const final {
    auto answer = intercept(head);
    return answer ? answer : next_->screen(head);
  }

  Response handle(const Request& request) const final { return next_->handle(request); }
  std::size_t bodyCost() const final { return next_->bodyCost(); }

 protected:
  /// Nothing lets the request through.
  virtual std::optional<Response> intercept(const Request& head) const = 0;

 private:
  RestletPtr next_;
};

}  // namespace tembra::engine
