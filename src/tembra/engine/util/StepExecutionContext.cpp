/*
 * Keeps the outputs of the steps in the order they were added and presents them, together with the
 * arguments, as one object of variables.
 */
#include "tembra/engine/util/StepExecutionContext.h"

#include <algorithm>
#include <iterator>

#include "json/Writer.h"

namespace tembra::engine {

std::string StepOutput::text() const {
  const json::Value root = value.root();
  // Strings bypass the JSON writer, which would put them in quotes.
  return root.isString() || root.isMissing() ? root.text() : json::write_compact(root);
}

void StepExecutionContext::addOutput(std::string_view step_name, json::Tree output) {
  stepOutputs_.push_back({step_name, std::move(output)});
}

json::Value StepExecutionContext::getOutput(std::string_view step_name) const {
  const auto found = std::ranges::find(stepOutputs_, step_name, &NamedOutput::name);
  return found == stepOutputs_.end() ? json::Value() : found->output.root();
}

json::Value StepExecutionContext::variables(json::Value bindings) {
  // The values stay in their own trees, all of which outlive this builder's.
  std::vector<json::Member> members;
  // The order sets the precedence: with an argument "id" and a step "id", the step's output is
  // added last and hides the argument.
  std::ranges::copy(bindings.members(), std::back_inserter(members));
  std::ranges::copy(arguments_.members(), std::back_inserter(members));
  for (const auto& [name, output] : stepOutputs_) members.push_back({name, output.root()});
  return builder_.object(members);
}

}  // namespace tembra::engine
