#include "tembra/engine/exposes/Router.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "errors/Errors.h"
#include "tembra/engine/Adapter.h"
#include "text/Unicode.h"
#include "text/Url.h"

namespace tembra::engine {
namespace {

// Decodes all that has no meaning in a path or a template, so that its spellings compare equal.
std::string normalize(std::string_view path) {
  constexpr std::string_view kMeaningful = "/?#%{}";
  std::string normal;
  for (std::size_t index = 0; index < path.size(); ++index) {
    const auto byte =
        path[index] == '%' ? text::percent_decode(path.substr(index, 3)) : std::nullopt;
    if (!byte) {
      normal += path[index];
      continue;
    }
    normal += kMeaningful.find(*byte) == kMeaningful.npos ? *byte : text::percent_encode(*byte);
    index += 2;
  }
  return normal;
}

std::string shape_of(std::string path) {
  for (std::size_t open; (open = path.find('{')) != path.npos;) {
    path.replace(open, path.find('}', open) + 1 - open, 1, '\xFF');
  }
  return path;
}

}  // namespace

void Router::attach(std::string method, std::string_view path,
                    std::unique_ptr<ServerResource> resource, LastVariable last_variable) {
  const std::string normal = normalize(path);
  Route route{std::move(method), Adapter::toUriTemplate(normal), shape_of(normal), last_variable,
              std::move(resource)};
  // Within one shape HEAD comes before the GET that would stand in for it.
  const auto rank = [](const Route& ranked) {
    return std::tuple(ranked.shape, ranked.method != "HEAD", ranked.method);
  };
  const auto place = std::ranges::lower_bound(routes_, rank(route), {}, rank);
  if (place != routes_.end() && rank(*place) == rank(route)) {
    throw errors::InvalidArgumentError("Two operations answer " + route.method + ' ' +
                                       std::string(path));
  }
  routes_.insert(place, std::move(route));
}

std::optional<Response> Router::screen(const Request& head) const {
  if (head.announcesBody) {
    auto found = find(head);
    if (auto* refusal = std::get_if<Response>(&found)) return std::move(*refusal);
    const auto& [route, variables] = std::get<Found>(found);
    if (!route->resource->readsBody()) return route->resource->handle(head, variables);
    return route->resource->refuseHead(head);
  }
  return std::nullopt;
}

Response Router::handle(const Request& request) const {
  auto found = find(request);
  if (auto* refusal = std::get_if<Response>(&found)) return std::move(*refusal);
  const auto& [route, variables] = std::get<Found>(found);
  return route->resource->handle(request, variables);
}

std::variant<Response, Router::Found> Router::find(const Request& request) const {
  if (!text::percent_decode(request.path())) return error_response(400, "The path is malformed");
  const std::string path = normalize(request.path());
  const bool is_head = request.method == "HEAD";
  for (const Route& route : routes_) {
    if (route.method != request.method && !(is_head && route.method == "GET")) continue;
    if (auto variables = route.match(path)) return Found{&route, std::move(*variables)};
  }
  return refuse(path);
}

Response Router::refuse(const std::string& path) const {
  std::set<std::string_view> allowed;
  for (const Route& route : routes_) {
    if (route.match(path)) allowed.insert(route.method);
  }
  if (allowed.empty()) return error_response(404, "Not found");
  if (allowed.contains("GET")) allowed.insert("HEAD");
  return method_not_allowed(text::join(allowed, ", "));
}

std::optional<PathVariables> Router::Route::match(const std::string& requested) const {
  if (lastVariable == LastVariable::Segment) return path.match(requested);

  // The slashes beyond the template's own become part of the last segment.
  auto separators = std::ranges::count(shape, '/');
  std::string folded;
  for (const char character : requested) {
    if (character == '/' && separators-- <= 0) {
      folded += "%2F";
    } else {
      folded += character;
    }
  }
  return path.match(folded);
}

}  // namespace tembra::engine
