/*
 * Gathers the arguments of a REST call from path, query, headers and body into one JSON object.
 * The constructor sorts each declared parameter into one of four name lists, and `read` goes by
 * them, so that a value counts only in its declared place. Written values are converted through
 * the parameters, while body values are already JSON and are copied as they are. Input that breaks
 * a rule ends in an InvalidArgumentError.
 */
#include "tembra/engine/exposes/rest/RestArguments.h"

#include <algorithm>

#include "errors/Errors.h"
#include "json/Readers.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

using errors::InvalidArgumentError;

bool holds(const auto& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

json::Tree parse_body(const std::string& body) {
  if (text::find_invalid_utf8(body)) throw InvalidArgumentError("The body is not UTF-8");
  try {
    return json::read_whole_json(body);
  } catch (const json::ParseError& failure) {
    // Rethrown as the error type that `ResourceRestlet` answers with 400.
    throw InvalidArgumentError("The body is not JSON: " + errors::describe(failure));
  }
}

}  // namespace

RestArguments::RestArguments(const spec::RestServerResourceSpec& resource,
                             const spec::RestServerOperationSpec& operation,
                             const InputParameters& parameters)
    : parameters_(parameters) {
  const UriTemplate path(resource.path);
  for (const spec::InputParameterSpec& parameter : operation.inputParameters) {
    placeOf(parameter, path, operation.method).push_back(parameter.name);
  }
  // Order is free but the counts must agree: `/a/{x}/{y}` needs exactly `x` and `y` in the path
  // list, so a forgotten, surplus or doubled one is refused at construction.
  if (!std::ranges::is_permutation(inPath_, path.names())) {
    throw InvalidArgumentError(operation.method + ' ' + resource.path +
                               " needs one path parameter for each variable, and no other");
  }
}

json::Tree RestArguments::read(const Request& request, const PathVariables& variables) const {
  json::Builder builder;
  std::vector<json::Member> arguments;
  const auto add = [&](std::string_view name, std::string_view written) {
    if (text::find_invalid_utf8(written)) {
      throw InvalidArgumentError("Argument " + std::string(name) + " is not UTF-8");
    }
    arguments.push_back({name, parameters_.fromText(builder, name, written)});
  };

  for (const auto& [name, value] : variables) add(name, value);
  for (const std::string_view name : inQuery_) {
    const auto values = request.query(name);
    // No value leaves the argument out; two are refused rather than one being picked silently.
    if (values.size() > 1) {
      throw InvalidArgumentError("Argument " + std::string(name) + " is given more than once");
    }
    if (!values.empty()) add(name, values.front());
  }
  for (const std::string_view name : inHeaders_) {
    if (const auto value = request.header(name)) add(name, *value);
  }
  const json::Tree body = readBody(request.body);
  for (const auto& [name, value] : body.root().members()) {
    // Copied, as `body` is gone once this method returns the finished tree.
    arguments.push_back({name, builder.copy(value)});
  }
  return builder.finish(builder.object(arguments));
}

// The parameters of an aggregate's function serve tools too, and so often name no place.
RestArguments::Names& RestArguments::placeOf(const spec::InputParameterSpec& parameter,
                                             const UriTemplate& path, const std::string& method) {
  // A stated place wins. Without one, a path variable of the same name claims the parameter, and
  // the rest go to the body or the query depending on the method.
  if (parameter.in == "path") return inPath_;
  if (parameter.in == "query") return inQuery_;
  if (parameter.in == "header") return inHeaders_;
  if (parameter.in == "body") return inBody_;
  if (holds(path.names(), parameter.name)) return inPath_;
  return http::takes_body(method) ? inBody_ : inQuery_;
}

json::Tree RestArguments::readBody(const std::string& body) const {
  // Lets a request without a body through, as empty text is not valid JSON.
  if (body.empty()) return {};
  json::Tree tree = parse_body(body);
  if (!tree.root().isObject()) throw InvalidArgumentError("The body must be a JSON object");
  // Otherwise a member could stand in for an argument of the path or for a proxy's header.
  for (const json::Member& member : tree.root().members()) {
    // With `id` in the path, a body of `{"id": 7}` is refused here as an unknown argument.
    if (!holds(inBody_, member.name)) {
      throw InvalidArgumentError("Unknown argument: " + std::string(member.name));
    }
  }
  return tree;
}

}  // namespace tembra::engine
