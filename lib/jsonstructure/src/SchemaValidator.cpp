/*
 * Finds a schema's faults by compiling it: the definitions and the compiler add to one list, and
 * the program itself is dropped.
 */
#include "jsonstructure/SchemaValidator.h"

#include "schema/Compiler.h"

namespace jsonstructure {

Findings validate_schema(json::Value schema, const Options& options,
                         const std::optional<std::string>& file) {
  Problems problems;
  const Definitions definitions(schema, options, file, problems);
  Compiler::compile(definitions, options.strictFormatValidation, problems);
  return problems.all();
}

}  // namespace jsonstructure
