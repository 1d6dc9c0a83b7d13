#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tembra/engine/exposes/Restlet.h"
#include "tembra/engine/util/templates/UriTemplate.h"

namespace tembra::engine {

/// The decoded variables of a route's path, in their order.
using PathVariables = std::vector<UriTemplate::Variable>;

/// Answers one method at one path, for any number of threads.
class ServerResource {
 public:
  virtual ~ServerResource() = default;

  virtual Response handle(const Request& request, const PathVariables& variables) const = 0;

  /// Whether `handle` looks at the body. One that does not is answered as soon as the head is in,
  /// so that a body sent to it is dropped as it comes instead of kept.
  virtual bool readsBody() const { return false; }

  /// An answer that the head of a request settles for one that reads the body, which is then
  /// dropped as it comes instead of kept.
  virtual std::optional<Response> refuseHead(const Request& /*head*/) const { return std::nullopt; }
};

inline Response method_not_allowed(std::string allowed) {
  return error_response(405, "Method not allowed", {{"Allow", std::move(allowed)}});
}

/// Finds the resource for a request's path and method, or answers 404 or 405. Where several paths
/// match, the one that has text where the others have their first variable wins. GET answers HEAD
/// too, unless that has a route of its own.
class Router : public Restlet {
 public:
  enum class LastVariable { Segment, RestOfPath };

  /// Throws InvalidArgumentError for a bad template, and for a route that is there already.
  void attach(std::string method, std::string_view path, std::unique_ptr<ServerResource> resource,
              LastVariable last_variable = LastVariable::Segment);

  /// Answers a request that brings a body which no route would read: no body is kept for a 404, a
  /// 405 or a resource that ignores it.
  std::optional<Response> screen(const Request& head) const override;

  Response handle(const Request& request) const override;

  /// Every body that a resource reads is JSON. For the costliest shape (`[0,0,...]`) its tree, with
  /// the copies of the text and of the arguments, takes up to 27 times the text's size, and an
  /// answer that gives it back up to 35. What else an operation makes has bounds of its own.
  std::size_t bodyCost() const override { return 40; }

 private:
  struct Route {
    std::string method;
    UriTemplate path;
    /// The path with one byte, above all others, for each variable: the routes are sorted by it.
    std::string shape;
    LastVariable lastVariable;
    std::unique_ptr<ServerResource> resource;

    std::optional<PathVariables> match(const std::string& requested) const;
  };

  /// The route that answers a request, with the variables of its path.
  struct Found {
    const Route* route = nullptr;
    PathVariables variables{};
  };
  /// The refusal where no route answers.
  std::variant<Response, Found> find(const Request& request) const;
  Response refuse(const std::string& path) const;

  std::vector<Route> routes_;
};

}  // namespace tembra::engine
