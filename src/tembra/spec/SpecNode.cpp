#include "tembra/spec/SpecNode.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "errors/Errors.h"
#include "json/Builder.h"
#include "text/Unicode.h"

namespace tembra::spec {

SpecNode SpecNode::operator[](std::string_view name) const {
  requireMapping();
  return child(value_[name], written_[name], place_ + "." + std::string(name));
}

std::optional<std::string> SpecNode::text() const {
  if (!isPresent()) return std::nullopt;
  if (value_.isArray() || value_.isObject()) fail("must be a text");
  return written_.text();
}

std::string SpecNode::requiredText() const {
  auto value = text();
  if (!value || value->empty()) fail("is required");
  return std::move(*value);
}

std::vector<std::string> SpecNode::texts() const {
  return list([](const SpecNode& element) { return element.requiredText(); });
}

std::optional<std::string> SpecNode::oneOf(std::initializer_list<std::string_view> choices) const {
  if (!isPresent()) return std::nullopt;
  return requiredOneOf(choices);
}

std::string SpecNode::requiredOneOf(std::initializer_list<std::string_view> choices) const {
  std::string value = requiredText();
  if (std::ranges::find(choices, value) == choices.end()) {
    fail("must be one of " + text::join(choices, ", ") + ", not '" + value + "'");
  }
  return value;
}

std::optional<std::string> SpecNode::path() const {
  if (!isPresent()) return std::nullopt;
  return (std::filesystem::path(directory_) / requiredText()).string();
}

std::optional<bool> SpecNode::flag() const {
  if (!isPresent()) return std::nullopt;
  if (!value_.isBoolean()) fail("must be true or false");
  return value_.asBoolean();
}

std::optional<int> SpecNode::integer(int minimum, int maximum) const {
  if (!isPresent()) return std::nullopt;
  const auto number = value_.asInteger();
  if (value_.kind() != json::Kind::Integer || number < minimum || number > maximum) {
    fail("must be a whole number from " + std::to_string(minimum) + " to " +
         std::to_string(maximum));
  }
  return static_cast<int>(number);
}

json::Tree SpecNode::tree() const { return isPresent() ? json::copy_tree(value_) : json::Tree(); }

json::Tree SpecNode::mapping() const {
  requireMapping();
  return tree();
}

void SpecNode::fail(const std::string& problem) const {
  throw errors::IoError(place_ + " " + problem);
}

SpecNode SpecNode::child(json::Value value, json::Value written, std::string place) const {
  SpecNode node(value, written, directory_);
  node.place_ = std::move(place);
  return node;
}

std::vector<SpecNode> SpecNode::elements() const {
  if (isPresent() && !value_.isArray()) fail("must be a list");
  const auto typed = value_.elements();
  const auto written = written_.elements();
  std::vector<SpecNode> nodes;
  for (std::size_t index = 0; index < typed.size(); ++index) {
    nodes.push_back(
        child(typed[index], written[index], place_ + "[" + std::to_string(index) + "]"));
  }
  return nodes;
}

void SpecNode::requireMapping() const {
  if (isPresent() && !value_.isObject()) fail("must be a mapping");
}

void SpecNode::requireDistinctNames() const {
  std::set<std::string> seen;
  for (const SpecNode& element : elements()) {
    const auto name = element["name"].text();
    if (name && !seen.insert(*name).second) fail("has two entries named '" + *name + "'");
  }
}

}  // namespace tembra::spec
