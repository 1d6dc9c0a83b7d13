#include "tembra/engine/aggregates/AggregateRefResolver.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "errors/Errors.h"
#include "tembra/spec/exposes/mcp/McpServerSpec.h"
#include "tembra/spec/exposes/rest/RestServerSpec.h"

namespace tembra::engine {
namespace {

using errors::InvalidArgumentError;
using spec::AggregateFlowSpec;
using spec::McpToolHintsSpec;
using FlowMap = std::map<std::string, const AggregateFlowSpec*>;

template <class T>
void inherit(std::optional<T>& own, const std::optional<T>& inherited) {
  if (!own) own = inherited;
}

// A slash in a namespace or a function's name lets two functions have one name, of which a ref
// would reach the first.
FlowMap buildFlowMap(const spec::CapabilitySpec& capability) {
  FlowMap flows;
  std::map<std::string, std::string> owners;
  for (const auto& aggregate : capability.aggregates) {
    for (const AggregateFlowSpec& function : aggregate->functions) {
      const std::string name = aggregate->namespaceName + '/' + function.name;
      if (function.ref) throw InvalidArgumentError("Function " + name + " must not have a ref");
      std::string owner = "function '" + function.name + "' of aggregate " + aggregate->shownName();
      const auto [earlier, added] = owners.emplace(name, owner);
      if (!added) {
        throw InvalidArgumentError("Two aggregate functions are called " + name + ": " +
                                   earlier->second + ", and " + owner);
      }
      flows.emplace(name, &function);
    }
  }
  return flows;
}

const AggregateFlowSpec& lookupFlow(const std::string& ref, const FlowMap& flows) {
  const auto found = flows.find(ref);
  if (found == flows.end()) throw InvalidArgumentError("Unknown aggregate function: " + ref);
  return *found->second;
}

// What is safe is idempotent too. What is not safe may or may not be destructive.
McpToolHintsSpec deriveHints(const spec::SemanticsSpec& semantics) {
  McpToolHintsSpec hints;
  hints.setReadOnly(semantics.safe);
  hints.setIdempotent(semantics.idempotent);
  if (semantics.safe == true) {
    hints.setDestructive(false);
    hints.setIdempotent(semantics.idempotent.value_or(true));
  }
  return hints;
}

McpToolHintsSpec mergeHints(const McpToolHintsSpec& derived, McpToolHintsSpec own) {
  inherit(own.readOnly, derived.readOnly);
  inherit(own.destructive, derived.destructive);
  inherit(own.idempotent, derived.idempotent);
  inherit(own.openWorld, derived.openWorld);
  return own;
}

/// An operation names a parameter again to say where it travels, and must not lose its checks.
void inherit_parameter(spec::ServerCallSpec& call, const spec::InputParameterSpec& inherited) {
  auto& parameters = call.inputParameters;
  const auto own = std::ranges::find(parameters, inherited.name, &spec::InputParameterSpec::name);
  if (own == parameters.end()) return parameters.push_back(inherited);
  inherit(own->type, inherited.type);
  inherit(own->description, inherited.description);
  inherit(own->pattern, inherited.pattern);
  inherit(own->in, inherited.in);
  own->required |= inherited.required;
}

/// Null for an operation without a `ref`.
const AggregateFlowSpec* resolve_ref(spec::ServerCallSpec& call, const FlowMap& flows) {
  if (!call.ref) return nullptr;
  const AggregateFlowSpec& function = lookupFlow(*call.ref, flows);
  if (!call.steps.empty()) {
    throw InvalidArgumentError("An operation that refers to " + *call.ref + " must have no steps");
  }
  inherit(call.description, function.description);
  for (const auto& parameter : function.inputParameters) inherit_parameter(call, parameter);
  return &function;
}

void resolveMcpToolRef(spec::McpServerToolSpec& tool, const FlowMap& flows) {
  const AggregateFlowSpec* function = resolve_ref(tool, flows);
  if (function && function->semantics) {
    tool.hints = mergeHints(deriveHints(*function->semantics), tool.hints);
  }
}

void resolveRestOperationRef(spec::RestServerOperationSpec& operation, const FlowMap& flows) {
  const AggregateFlowSpec* function = resolve_ref(operation, flows);
  if (function && operation.name.empty()) operation.name = function->name;
}

}  // namespace

void AggregateRefResolver::resolve(spec::TembraSpec& spec) {
  const FlowMap flows = buildFlowMap(spec.capability);
  for (auto& server : spec.capability.exposes) {
    server = server->clone();
    if (auto* mcp = dynamic_cast<spec::McpServerSpec*>(server.get())) {
      for (auto& tool : mcp->tools) resolveMcpToolRef(tool, flows);
      for (auto& resource : mcp->resources) resolve_ref(resource, flows);
    } else if (auto* rest = dynamic_cast<spec::RestServerSpec*>(server.get())) {
      for (auto& resource : rest->resources) {
        for (auto& operation : resource.operations) resolveRestOperationRef(operation, flows);
      }
    }
  }
}

}  // namespace tembra::engine
