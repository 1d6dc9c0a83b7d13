/*
 * Compiles a schema once, at construction, and checks any number of documents against the result.
 * Compilation yields either a schema or the error that prevented it, and a stored error is thrown
 * only when a document with a root is validated. Violations become error diagnostics with a source
 * range and are sorted.
 */
#include "jsonschema/JsonSchemaValidator.h"

#include <string_view>
#include <utility>

#include "jsonschema/SchemaFiles.h"

namespace vostrela::jsonschema {
namespace {

using ::jsonschema::Draft;
using ::jsonschema::Schema;
using ::jsonschema::SchemaError;

// Each mark is searched for anywhere in "$schema", and the first hit decides. A value that
// contains "draft-07" selects Draft7.
constexpr std::pair<std::string_view, Draft> kDraftMarks[] = {
    {"draft-04", Draft::Draft4},         {"draft/4", Draft::Draft4},
    {"draft-06", Draft::Draft6},         {"draft/6", Draft::Draft6},
    {"draft-07", Draft::Draft7},         {"draft/7", Draft::Draft7},
    {"draft/2019-09", Draft::Draft2019}, {"draft-2019-09", Draft::Draft2019},
};

bool declares(json::Value schema, std::string_view mark) {
  return schema["$schema"].asString().find(mark) != std::string_view::npos;
}

}  // namespace

Draft JsonSchemaValidator::detectDraft(json::Value schema) {
  for (const auto& [mark, draft] : kDraftMarks) {
    if (declares(schema, mark)) return draft;
  }
  // A schema that names none of the marks is read as Draft2020, which includes one that names no
  // draft at all.
  return Draft::Draft2020;
}

JsonSchemaValidator::Compiled JsonSchemaValidator::compile(const LoadedSchema& schema) {
  const json::Value root = schema.tree.root();
  // All of such a schema hangs on a keyword that JSON Schema ignores, so everything would pass.
  if (declares(root, "json-structure") && !root["$root"].isMissing()) {
    // Returned rather than thrown, so that it is stored like any other failure to compile.
    return SchemaError("Invalid JSON Schema at #: '$root' belongs to JSON Structure");
  }
  ::jsonschema::Options options{detectDraft(root)};
  // Only a schema from a file has a location that its references can start from, so the file
  // resolver is set together with it.
  if (schema.file) {
    options.location = file_uri_of(*schema.file);
    options.resolver = read_referenced_file;
  }
  try {
    return Schema(schema.tree, options);
  } catch (const SchemaError& failure) {
    return failure;
  }
}

spi::Diagnostics JsonSchemaValidator::validate(const spi::Document& document) const {
  const auto root = document.root();
  if (!root) return {{spi::Severity::ERROR, "null-input", "Document or root node is null"}};
  // Comes after the test for a root: a document without one gets "null-input" even if the schema
  // did not compile. The stored error stays in place, so each later call throws it again.
  if (const auto* failure = std::get_if<SchemaError>(&schema_)) throw *failure;

  spi::Diagnostics diagnostics;
  for (auto& violation : std::get<Schema>(schema_).validate(*root)) {
    diagnostics.push_back(toDiagnostic(std::move(violation), document));
  }
  spi::sort_diagnostics(diagnostics);
  return diagnostics;
}

spi::Diagnostic JsonSchemaValidator::toDiagnostic(::jsonschema::Violation violation,
                                                  const spi::Document& document) {
  // Must be resolved before the return statement, which moves the path out of the violation.
  const auto range = document.sourceMap().resolve(violation.path);
  return {spi::Severity::ERROR, std::move(violation.keyword), std::move(violation.message),
          std::move(violation.path), range};
}

}  // namespace vostrela::jsonschema
