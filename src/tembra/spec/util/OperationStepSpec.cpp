#include "tembra/spec/util/OperationStepSpec.h"

#include <utility>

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
  const SpecNode value = node["value"];
  if (!value.isPresent()) value.fail("is required");
  // A constant is compared as written, so that `0123` finds "0123" and not 83. The members and
  // elements of a mapping or a list keep YAML's types.
  json::Tree typed = value.tree();
  const bool is_scalar = !typed.root().isObject() && !typed.root().isArray();
  step->value = is_scalar ? value.writtenTree() : std::move(typed);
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
