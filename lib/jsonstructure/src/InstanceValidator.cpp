/*
 * Compiles a schema into shared, constant state and runs the program over instances. A validation
 * first stops at blocking faults of the schema, then reads the instance's "$uses", and compiles a
 * further program if offered add-ins are asked for. The evaluator then sees the instance without
 * its "$schema" and "$uses", unless the root type declares them. Findings about "$uses" come
 * before those of the run.
 */
#include "jsonstructure/InstanceValidator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "instance/Evaluator.h"
#include "json/Builder.h"
#include "schema/Compiler.h"
#include "schema/ShapeReader.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

/// The schema's faults as findings about the instance, into which their paths do not point.
Findings as_unusable(Findings faults) {
  // The faults come by value, so the stored list of problems keeps its wording and paths.
  for (Finding& fault : faults) {
    const std::string place = std::exchange(fault.path, "");
    fault.message = "The schema cannot be used: " + fault.message;
    if (!place.empty()) fault.message += " (at " + place + ")";
  }
  return faults;
}

/// The add-ins that the instance asks for.
std::vector<std::string_view> read_uses(json::Value uses, const Program& program, Findings& found) {
  // A malformed "$uses" gives one finding and no add-ins; the instance is still checked against
  // the plain program.
  if (!uses.isMissing() && !is_array_of_names(uses)) {
    found.push_back({Severity::Error, "INSTANCE_ARRAY_EXPECTED",
                     "'$uses' must be an array of names", "/$uses"});
    return {};
  }
  std::vector<std::string_view> add_ins;
  for (const json::Value entry : uses.elements()) {
    const std::string_view name = entry.asString();
    // The language's own extensions are the schema's to enable, and harmless here.
    const bool is_extension = name.starts_with("JSONStructure") || name.starts_with("JSONSchema");
    if (program.offers.contains(name)) {
      if (std::ranges::count(add_ins, name) == 0) add_ins.push_back(name);
    } else if (!is_extension) {
      found.push_back({Severity::Error, "INSTANCE_REF_UNRESOLVED",
                       "The schema offers no add-in " + quote(name), "/$uses"});
    }
  }
  return add_ins;
}

/// A root's "$schema" and "$uses" are not data, unless its type declares them.
json::Value data_of(json::Value instance, const Node* root, json::Builder& builder) {
  if (instance["$schema"].isMissing() && instance["$uses"].isMissing()) return instance;
  while (root->is(kReference)) root = root->targets.front();
  // From {"$schema": "s", "a": 1} the evaluator gets {"a": 1}; a declared "$schema" stays and is
  // checked like other members.
  const auto is_data = [&](const json::Member& member) {
    return (member.name != "$schema" && member.name != "$uses") ||
           root->properties.find(member.name) != nullptr;
  };
  std::vector<json::Member> data;
  std::ranges::copy_if(instance.members(), std::back_inserter(data), is_data);
  return builder.object(data);
}

Findings run(const Program& program, const Problems& problems, json::Value instance) {
  // Must come first: the root is followed and evaluated only when no fault blocks.
  if (!problems.blocking().empty()) return as_unusable(problems.blocking());
  // Lives here so that an object built by data_of lasts through the evaluation.
  json::Builder builder;
  return Evaluator::evaluate(*program.root, data_of(instance, program.root, builder));
}

}  // namespace

// The order of the fields matters: definitions are read from the schema and report to problems,
// and the program is compiled from the definitions.
struct InstanceValidator::State {
  State(json::Tree tree, const Options& options, const std::optional<std::string>& file)
      : schema(std::move(tree)),
        assertsFormats(options.strictFormatValidation),
        definitions(schema.root(), options, file, problems),
        program(Compiler::compile(definitions, assertsFormats, problems)) {}

  json::Tree schema;
  bool assertsFormats;
  Problems problems;
  Definitions definitions;
  Program program;
};

InstanceValidator::InstanceValidator(json::Tree schema, const Options& options,
                                     const std::optional<std::string>& file)
    : state_(std::make_shared<State>(std::move(schema), options, file)) {}

Findings InstanceValidator::validate(json::Value instance) const {
  if (!state_->problems.blocking().empty()) return as_unusable(state_->problems.blocking());

  Findings found;
  const auto add_ins = read_uses(instance["$uses"], state_->program, found);
  // Add-ins change the types, so such an instance gets a program of its own.
  Problems problems;
  // Held locally, with its own problems, because the shared state is constant and other threads
  // may be reading it.
  std::optional<Program> extended;
  if (!add_ins.empty()) {
    extended = Compiler::compile(state_->definitions, state_->assertsFormats, problems, add_ins);
  }
  std::ranges::move(run(extended ? *extended : state_->program, problems, instance),
                    std::back_inserter(found));
  return found;
}

}  // namespace jsonstructure
