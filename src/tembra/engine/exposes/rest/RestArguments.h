#pragma once

#include <string>
#include <vector>

#include "json/Tree.h"
#include "tembra/engine/exposes/InputParameters.h"
#include "tembra/engine/exposes/Router.h"
#include "tembra/spec/exposes/rest/RestServerSpec.h"

namespace tembra::engine {

/// Gathers an operation's arguments from the path, the query, the headers and the body.
class RestArguments {
 public:
  /// All three must outlive this. Throws InvalidArgumentError unless the path's variables and the
  /// parameters that are in the path are the same.
  RestArguments(const spec::RestServerResourceSpec& resource,
                const spec::RestServerOperationSpec& operation, const InputParameters& parameters);

  /// One object, for the parameters to check. Throws InvalidArgumentError.
  json::Tree read(const Request& request, const PathVariables& variables) const;

 private:
  using Names = std::vector<std::string_view>;

  Names& placeOf(const spec::InputParameterSpec& parameter, const UriTemplate& path,
                 const std::string& method);
  json::Tree readBody(const std::string& body) const;

  const InputParameters& parameters_;
  Names inPath_;
  Names inQuery_;
  Names inHeaders_;
  Names inBody_;
};

}  // namespace tembra::engine
