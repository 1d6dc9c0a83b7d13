// The input is a schema. It is checked, then applied to its own "examples" and to itself.

#include "errors/Errors.h"
#include "harness/Checks.h"
#include "harness/Documents.h"
#include "harness/Target.h"
#include "json/Builder.h"
#include "jsonstructure/InstanceValidator.h"
#include "jsonstructure/SchemaValidator.h"
#include "text/Utf8.h"

namespace {

void check_texts(const jsonstructure::Findings& findings) {
  for (const jsonstructure::Finding& finding : findings) {
    // Joined, so that one search covers both texts; a path can carry names from the input.
    fuzz::require(!text::find_invalid_utf8(finding.message + finding.path), "a finding is UTF-8");
  }
}

}  // namespace

void fuzz::run(std::string_view input) {
  const auto document = parse_document(input, "schema");
  if (!document) return;
  const json::Value root = *document->root();
  jsonstructure::Options options{.strictFormatValidation = true, .allowImport = true};
  // Lets the input supply a second schema: what stands under its member "other" is registered as
  // the external schema "urn:other".
  options.externalSchemas.emplace("urn:other", json::copy_tree(root["other"]));
  try {
    // Findings here do not end the run. A schema with faults still goes on to the instance
    // validator, which has to cope with it and not rely on this check.
    check_texts(jsonstructure::validate_schema(root, options));
    const jsonstructure::InstanceValidator validator(json::copy_tree(root), options);
    for (const json::Value example : root["examples"].elements()) {
      check_texts(validator.validate(example));
    }
    check_texts(validator.validate(root));
  } catch (const errors::RuntimeError&) {
  }
}
