#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembra::engine {

/// A URI or a path with "{name}" variables (RFC 6570, level 1). A variable stands for at least one
/// character and never reaches across "/", "?" or "#".
class UriTemplate {
 public:
  struct Variable {
    std::string name;
    std::string value;
  };

  /// Throws InvalidArgumentError for a stray brace, and for two variables with nothing between.
  explicit UriTemplate(std::string_view source);

  const std::vector<std::string>& names() const { return names_; }

  /// The percent-decoded variables, or nothing when the URI is not of this form.
  std::optional<std::vector<Variable>> match(std::string_view uri) const;

  /// With each variable's value, percent-encoded.
  std::string expand(const std::function<std::string(const std::string& name)>& value_of) const;

 private:
  std::vector<std::string> names_;
  /// Before, between and after the variables.
  std::vector<std::string> literals_;
};

}  // namespace tembra::engine
