#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "json/Builder.h"
#include "regex/Pattern.h"
#include "tembra/spec/InputParameterSpec.h"

namespace tembra::engine {

/// The arguments that an exposed operation accepts, by whichever protocol they come.
class InputParameters {
 public:
  /// `specs` must outlive this. Throws InvalidArgumentError for a bad pattern.
  explicit InputParameters(std::span<const spec::InputParameterSpec> specs);

  /// Throws InvalidArgumentError, naming the first missing, unknown or mistyped member of the
  /// object. Anything but an object counts as no arguments.
  void check(json::Value arguments) const;

  /// The JSON Schema that accepts what `check` accepts.
  json::Tree schema() const;

  /// An argument that came as text, as in a URI or a header, in the type of its parameter. Text
  /// that is not of that type stays a string, for `check` to refuse.
  json::Value fromText(json::Builder& builder, std::string_view name, std::string_view text) const;

 private:
  struct Parameter {
    const spec::InputParameterSpec* spec;
    std::optional<regex::Pattern> pattern;

    void check(json::Value value) const;
  };

  const Parameter* find(std::string_view name) const;

  std::vector<Parameter> parameters_;
};

}  // namespace tembra::engine
