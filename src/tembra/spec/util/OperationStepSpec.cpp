#include "tembra/spec/util/OperationStepSpec.h"

#include "tembra/spec/scripting/OperationStepScriptSpec.h"

namespace tembra::spec {
namespace {

std::shared_ptr<OperationStepSpec> read_call(const SpecNode& node) {
  auto step = std::make_shared<OperationStepCallSpec>();
  step->call = node["call"].requiredText();
  step->inputParameters = node["inputParameters"].mapping();
  return step;
}

std::shared_ptr<OperationStepSpec> read_lookup(const SpecNode& node) {
  auto step = std::make_shared<OperationStepLookupSpec>();
  step->source = node["source"].requiredText();
  step->member = node["member"].requiredText();
  if (!node["value"].isPresent()) node["value"].fail("is required");
  step->value = node["value"].tree();
  return step;
}

std::shared_ptr<OperationStepSpec> read_script(const SpecNode& node) {
  auto step = std::make_shared<OperationStepScriptSpec>();
  step->language = node["language"].text().value_or("javascript");
  step->source = node["source"].requiredText();
  return step;
}

std::shared_ptr<OperationStepSpec> read_kind(const std::string& type, const SpecNode& node) {
  if (type == "call") return read_call(node);
  return type == "lookup" ? read_lookup(node) : read_script(node);
}

}  // namespace

std::shared_ptr<const OperationStepSpec> OperationStepSpec::read(const SpecNode& node) {
  const std::string type = node["type"].requiredOneOf({"call", "lookup", "script"});
  node.ignore({"call", "inputParameters"});
  const auto step = read_kind(type, node);
  step->type = type;
  step->name = node["name"].requiredText();
  return step;
}

}  // namespace tembra::spec
