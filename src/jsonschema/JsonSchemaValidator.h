#pragma once

#include <variant>

#include "jsonschema/Schema.h"
#include "jsonschema/SchemaLoader.h"
#include "spi/Validator.h"

namespace vostrela::jsonschema {

/// Checks each document's tree against one JSON Schema.
class JsonSchemaValidator final : public spi::Validator {
 public:
  /// A schema that does not compile fails `validate` instead of this: the same file may be meant
  /// for the JSON Structure validator, with no document ever routed here.
  explicit JsonSchemaValidator(const LoadedSchema& schema) : schema_(compile(schema)) {}

  static ::jsonschema::Draft detectDraft(json::Value schema);

  spi::Diagnostics validate(const spi::Document& document) const override;

 private:
  using Compiled = std::variant<::jsonschema::Schema, ::jsonschema::SchemaError>;

  static Compiled compile(const LoadedSchema& schema);
  static spi::Diagnostic toDiagnostic(::jsonschema::Violation violation,
                                      const spi::Document& document);

  Compiled schema_;
};

}  // namespace vostrela::jsonschema
