/*
 * Validates values against a Draft 7 schema from the options, with one message per violation.
 * prepare builds a SchemaTest, which compiles the schema at once but holds back an error until a
 * value is checked. The tests before validate leave only the case in which schema_ was filled.
 */
#include "ruleset/functions/SchemaFunction.h"

#include <exception>
#include <optional>
#include <utility>

#include "json/Builder.h"
#include "jsonschema/Schema.h"
#include "ruleset/functions/Arguments.h"

namespace vostrela::ruleset::functions {
namespace {

/// The compiled option, or the error that waits for the first value that needs it.
class SchemaTest {
 public:
  explicit SchemaTest(json::Value source) : source_(source) {
    if (!source.isObject()) return;
    try {
      schema_.emplace(json::copy_tree(source),
                      jsonschema::Options{.draft = jsonschema::Draft::Draft7});
    } catch (const errors::Error&) {
      // Stored because prepare must not throw; the call operator throws it again for each value
      // that gets that far.
      failure_ = std::current_exception();
    }
  }

  Messages operator()(json::Value value) const {
    // Comes first, so a null value gets this message even when the option is faulty.
    if (is_nullish(value)) return {"Value must not be null for schema validation"};
    if (source_.isMissing()) return {"Schema function requires a 'schema' option"};
    if (!source_.isObject()) return {"Schema function 'schema' option must be an object"};
    if (failure_) std::rethrow_exception(failure_);

    Messages messages;
    for (jsonschema::Violation& violation : schema_->validate(value)) {
      messages.push_back(std::move(violation.message));
    }
    return messages;
  }

 private:
  // Kept to tell a missing option from one of the wrong kind when a value is checked.
  json::Value source_;
  std::optional<jsonschema::Schema> schema_;
  std::exception_ptr failure_;
};

}  // namespace

SchemaFunction::Test SchemaFunction::prepare(json::Value options) const {
  // SchemaTest has to stay copyable, as std::function requires of what it holds.
  return SchemaTest(options["schema"]);
}

}  // namespace vostrela::ruleset::functions
