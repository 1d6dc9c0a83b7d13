#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "errors/Errors.h"
#include "json/Tree.h"

// JSON Schema, drafts 4, 6, 7, 2019-09 and 2020-12. "format" is an annotation.
namespace jsonschema {

enum class Draft { Draft4, Draft6, Draft7, Draft2019, Draft2020 };

/// The document at an absolute URI without a fragment, or nothing. It is called only while a schema
/// is compiled, and may throw an errors::Error for a document that is there but unusable.
using Resolver = std::function<std::optional<json::Tree>(const std::string& uri)>;

struct Options {
  /// For a schema whose "$schema" names no known meta-schema.
  Draft draft = Draft::Draft2020;
  /// The URI that the schema was read from. A relative reference that leads nowhere from the
  /// schema's "$id" is tried from here.
  std::string location{};
  /// Without one, only the schema itself and the meta-schemas can be referred to.
  Resolver resolver{};
};

/// One failed assertion.
struct Violation {
  std::string keyword;
  /// Such as $.servers[0].url. For a member that is missing or not allowed, that of its object.
  std::string path;
  /// The path, ": " and the reason.
  std::string message;

  bool operator==(const Violation&) const = default;
};

/// The schema is malformed. Says where and how.
class SchemaError : public errors::RuntimeError {
 public:
  explicit SchemaError(std::string message) : RuntimeError(std::move(message)) {}
};

struct Program;

/// A compiled schema. Copies share it, and any thread may use it.
///
/// Validation throws RuntimeError when it reaches a reference that could not be resolved, or when
/// references loop or the work grows out of all proportion to the instance.
class Schema {
 public:
  /// Throws SchemaError.
  explicit Schema(json::Tree source, const Options& options = {});

  bool isValid(json::Value instance) const;

  /// Each distinct violation once, in the order found. Of a failed "anyOf" or "oneOf", only the
  /// alternative that came closest is reported.
  std::vector<Violation> validate(json::Value instance) const;

 private:
  std::shared_ptr<const Program> program_;
};

}  // namespace jsonschema
