// The input is a schema. It is applied to its own "examples" and to itself.

#include "harness/Checks.h"
#include "harness/Documents.h"
#include "harness/Target.h"
#include "json/Builder.h"
#include "jsonschema/Schema.h"
#include "text/Utf8.h"

namespace {

void check_instance(const jsonschema::Schema& schema, json::Value instance) {
  const auto violations = schema.validate(instance);
  // Asks the same question in two ways: the plain verdict and the list of violations must agree
  // for every instance.
  fuzz::require(schema.isValid(instance) == violations.empty(), "a failure has a violation");
  for (const jsonschema::Violation& violation : violations) {
    fuzz::require(!text::find_invalid_utf8(violation.message), "a message is UTF-8");
  }
}

}  // namespace

void fuzz::run(std::string_view input) {
  const auto document = parse_document(input, "schema");
  if (!document) return;
  const json::Value root = *document->root();
  try {
    // The schema gets a copy of its own, while `root` stays in use below as an instance. Building
    // it is inside the try because a schema may be refused.
    const jsonschema::Schema schema(json::copy_tree(root));
    for (const json::Value example : root["examples"].elements()) check_instance(schema, example);
    // Gives even a schema without examples one instance to be tried on.
    check_instance(schema, root);
  } catch (const errors::Error&) {
  }
}
