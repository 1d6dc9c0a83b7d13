/*
 * Builds an aggregate from one entry of its section: the members shared by entries first, then the
 * functions, which are read as calls and may add semantics.
 */
#include "tembra/spec/aggregates/AggregateSpec.h"

namespace tembra::spec {
namespace {

AggregateFlowSpec read_function(const SpecNode& node) {
  AggregateFlowSpec function;
  function.readCall(node);
  // readCall has stored "" for a name left out; this second read makes the name mandatory.
  function.name = node["name"].requiredText();
  if (const SpecNode semantics = node["semantics"]; semantics.isPresent()) {
    function.semantics = {semantics["safe"].flag(), semantics["idempotent"].flag()};
  }
  return function;
}

}  // namespace

std::shared_ptr<AggregateSpec> AggregateSpecDeserializer::read(const SpecNode& node) {
  auto aggregate = std::make_shared<AggregateSpec>();
  aggregate->readEntry(node);
  aggregate->functions = node["functions"].namedList(read_function);
  return aggregate;
}

}  // namespace tembra::spec
