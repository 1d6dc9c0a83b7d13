#include "tembra/engine/consumes/http/ConsumedOperation.h"

#include <algorithm>
#include <utility>

#include "json/Builder.h"
#include "json/Writer.h"
#include "tembra/engine/Adapter.h"
#include "tembra/engine/util/Resolver.h"
#include "tembra/engine/util/templates/Mustache.h"
#include "tembra/spec/SpecNode.h"
#include "text/Unicode.h"
#include "text/Url.h"

namespace tembra::engine {
namespace {

using errors::InvalidArgumentError;
using Parameter = spec::InputParameterSpec;

std::optional<Converter> converter_for(const spec::HttpClientOperationSpec& operation) {
  const std::string name = operation.format.value_or("json");
  if (text::equals_ignoring_case(name, "binary")) return std::nullopt;
  const auto format = fromDisplay(name);
  if (!format) throw InvalidArgumentError("Unknown format: " + name);
  return Converter(*format, {operation.schema, operation.message, operation.selector});
}

// Encoding does not help against these three: they would name another resource.
std::string path_segment(const std::string& name, json::Value value) {
  std::string segment = mustache::text_of(value);
  if (segment.empty() || segment == "." || segment == "..") {
    throw InvalidArgumentError("Path parameter " + name + " must not be empty, '.' or '..'");
  }
  return segment;
}

// A document may write its path with blanks and accents, which a URL cannot hold.
std::string as_url_path(std::string_view path) {
  std::string encoded;
  for (const char& character : path) {
    const std::string_view byte(&character, 1);
    encoded += text::is_visible_ascii(character) ? std::string(byte) : text::percent_encode(byte);
  }
  return encoded;
}

void add_to_query(std::string& url, const std::string& name, json::Value value) {
  for (const json::Value each : value.isArray() ? value.elements() : std::span(&value, 1)) {
    add_query_parameter(url, name, mustache::text_of(each));
  }
}

}  // namespace

void add_query_parameter(std::string& url, std::string_view name, std::string_view value) {
  url += url.find('?') == std::string::npos ? '?' : '&';
  url += text::percent_encode(name) + '=' + text::percent_encode(value);
}

ConsumedOperation::ConsumedOperation(const spec::HttpClientSpec& client,
                                     const spec::HttpClientResourceSpec& resource,
                                     const spec::HttpClientOperationSpec& operation)
    : name_(client.namespaceName + '/' + resource.name + '/' + operation.name),
      method_(operation.method),
      path_(Adapter::toUriTemplate(resource.path)),
      converter_(converter_for(operation)) {
  for (const std::string& name : path_.names()) {
    Parameter implied;
    implied.name = name;
    addParameter(implied);
  }
  for (const Parameter& parameter : client.inputParameters) addParameter(parameter);
  for (const Parameter& parameter : operation.inputParameters) addParameter(parameter);
}

void ConsumedOperation::addParameter(Parameter parameter) {
  Resolver::checkTemplates(parameter.value.root());
  if (std::ranges::count(path_.names(), parameter.name) > 0) {
    if (parameter.in.value_or("path") != "path") {
      throw InvalidArgumentError("Parameter " + parameter.name + " belongs in the path");
    }
    parameter.in = "path";
    parameter.required = true;
  } else if (!parameter.in) {
    parameter.in = http::takes_body(method_) ? "body" : "query";
  }
  if (parameter.in == "header") http::check_header({parameter.name, ""});
  std::erase_if(parameters_, [&](const Parameter& other) { return other.name == parameter.name; });
  parameters_.push_back(std::move(parameter));
}

void ConsumedOperation::checkNames(json::Value given) const {
  std::vector<std::string> known;
  for (const Parameter& parameter : parameters_) {
    if (parameter.in != "path" || std::ranges::count(path_.names(), parameter.name)) {
      known.push_back(parameter.name);
    }
  }
  for (const json::Member& member : given.members()) {
    if (std::ranges::count(known, member.name)) continue;
    // Shown only when it is a slip for one, since it may be a credential that lost its blank.
    if (const auto meant = spec::meant_name(member.name, known)) {
      throw InvalidArgumentError("Unknown parameter: " + std::string(member.name) +
                                 "; did you mean " + std::string(*meant) + "?");
    }
    throw InvalidArgumentError("A parameter is not known");
  }
  for (const Parameter& parameter : parameters_) {
    const bool has_value =
        !given[parameter.name].isMissing() || !parameter.value.root().isMissing();
    if (parameter.required && !has_value) {
      throw InvalidArgumentError("Missing required parameter: " + parameter.name);
    }
  }
}

http::Request ConsumedOperation::resolveInputParametersToRequest(const std::string& base_uri,
                                                                 json::Value given,
                                                                 json::Value variables) const {
  json::Builder builder;
  std::vector<json::Tree> defaults;
  std::vector<json::Member> members;
  for (const Parameter& parameter : parameters_) {
    json::Value value = given[parameter.name];
    if (value.isMissing() && !parameter.value.root().isMissing()) {
      // Only a body sends JSON; elsewhere the value is a text, and keeps its spelling.
      const json::Tree& fallback =
          parameter.in == "body" ? parameter.value : parameter.writtenValue;
      value = defaults.emplace_back(Resolver::resolveValue(fallback.root(), variables)).root();
    }
    if (value.isNull() && parameter.in != "body") value = {};
    if (value.isMissing() && parameter.required) {
      throw InvalidArgumentError("Missing required parameter: " + parameter.name);
    }
    members.push_back({parameter.name, value});
  }
  const json::Value values = builder.object(members);

  const auto segment = [&](const std::string& name) { return path_segment(name, values[name]); };
  http::Request request{.method = method_, .url = base_uri + as_url_path(path_.expand(segment))};
  std::vector<json::Member> body;
  for (const Parameter& parameter : parameters_) {
    const json::Value value = values[parameter.name];
    if (parameter.in == "body") body.push_back({parameter.name, value});
    if (value.isMissing()) continue;
    if (parameter.in == "query") add_to_query(request.url, parameter.name, value);
    if (parameter.in == "header") {
      http::check_header(request.headers.emplace_back(parameter.name, mustache::text_of(value)));
    }
  }
  if (!body.empty()) request.body = json::write_compact(builder.object(body));
  return request;
}

}  // namespace tembra::engine
