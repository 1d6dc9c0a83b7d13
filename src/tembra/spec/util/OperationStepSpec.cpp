/*
 * Reads one step of an operation from a YAML node into the struct for its type. The type is
 * checked first and picks one of three readers; each of them fills the members of its own struct,
 * and the shared type and name are set afterwards on what it returned. A lookup takes the longest
 * path: a scalar value is kept as it was spelled and, if it is a number, also as a decimal.
 */
#include "tembra/spec/util/OperationStepSpec.h"

#include <string>
#include <string_view>
#include <utility>

#include "json/Builder.h"
#include "json/Readers.h"

#include "tembra/spec/scripting/OperationStepScriptSpec.h"

namespace tembra::spec {
namespace {

// YAML reads `0123` as 83, and a number that one looks for is the decimal that it looks like. One
// in another base, or none at all (`0x1F`, `.inf`), keeps YAML's value.
json::Tree decimal_value(std::string_view written, json::Value typed) {
  // One character outside this set is enough, such as the x of `0x1F` or the i of `.inf`.
  if (written.find_first_not_of("0123456789_.eE+-") != std::string_view::npos) {
    return json::copy_tree(typed);
  }
  // The literal is rebuilt because JSON has no plus sign, underscore, leading zero or bare point:
  // `+.5e3` becomes 0.5e3 and `-0_07.` becomes -7.
  std::string literal;
  if (written.starts_with('-')) literal += '-';
  if (written.starts_with('-') || written.starts_with('+')) written.remove_prefix(1);
  const std::size_t exponent = written.find_first_of("eE");
  const std::string_view mantissa = written.substr(0, exponent);
  const std::size_t point = mantissa.find('.');
  std::string whole(mantissa.substr(0, point));
  std::erase(whole, '_');
  // The underscores are gone by now, so `0_07` loses all its zeros. For `000` the search gives
  // npos and the erase empties the text, which then becomes a single 0.
  whole.erase(0, whole.find_first_not_of('0'));
  literal += whole.empty() ? "0" : whole;
  if (point != std::string_view::npos) {
    std::string fraction(mantissa.substr(point + 1));
    std::erase(fraction, '_');
    if (!fraction.empty()) literal.append(".").append(fraction);
  }
  if (exponent != std::string_view::npos) literal.append("e").append(written.substr(exponent + 1));
  return json::read_whole_json(literal);
}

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
  const json::Value kind = typed.root();
  if (kind.isObject() || kind.isArray()) {
    step->value = std::move(typed);
    return step;
  }
  // Stored in the step before it is viewed, so that the tree is still alive while `written` is
  // read.
  step->value = value.writtenTree();
  const std::string_view written = step->value.root().asString();
  // For `0123` the step keeps the text "0123" and the number 123. A text with `{{` is a template
  // and stays at None, as does a flag.
  if (kind.isNumber()) {
    step->constant = OperationStepLookupSpec::Constant::Number;
    step->number = decimal_value(written, kind);
  } else if (kind.isString() && written.find("{{") == std::string_view::npos) {
    step->constant = OperationStepLookupSpec::Constant::Text;
  }
  return step;
}

std::shared_ptr<OperationStepSpec> read_script(const SpecNode& node) {
  auto step = std::make_shared<OperationStepScriptSpec>();
  step->language = node["language"].text().value_or("javascript");
  step->source = node["source"].requiredText();
  return step;
}

// Whatever is neither a call nor a lookup is read as a script, so the caller must have limited
// `type` to the three names.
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
