#pragma once

#include <optional>
#include <string>
#include <vector>

#include "http/Client.h"
#include "tembra/engine/util/Converter.h"
#include "tembra/engine/util/UriTemplate.h"
#include "tembra/spec/consumes/http/HttpClientSpec.h"

namespace tembra::engine {

/// One operation of a consumed HTTP API: how its request is made and its answer is read.
class ConsumedOperation {
 public:
  /// Throws for an operation that could never be called.
  ConsumedOperation(const spec::HttpClientSpec& client,
                    const spec::HttpClientResourceSpec& resource,
                    const spec::HttpClientOperationSpec& operation);

  /// "namespace/resource/operation".
  const std::string& name() const { return name_; }

  /// Nothing for an answer that is passed on as bytes.
  const std::optional<Converter>& converter() const { return converter_; }

  /// Throws InvalidArgumentError unless a step's input parameters name all the required parameters
  /// and no unknown ones.
  void checkNames(json::Value given) const;

  /// Puts each parameter in its place: the `given` value, else its own `value` filled from the
  /// `variables`. Throws InvalidArgumentError for one that is missing or would leave its place.
  http::Request resolveInputParametersToRequest(const std::string& base_uri, json::Value given,
                                                json::Value variables) const;

 private:
  void addParameter(spec::InputParameterSpec parameter);

  std::string name_;
  std::string method_;
  UriTemplate path_;
  /// The API's, the operation's and the path's, each with its `in`.
  std::vector<spec::InputParameterSpec> parameters_;
  std::optional<Converter> converter_;
};

/// Appends the encoded pair to the URL's query.
void add_query_parameter(std::string& url, std::string_view name, std::string_view value);

}  // namespace tembra::engine
