/*
 * Declares the builder that gathers the rules of one schema object into its node, working from the
 * schema's place and the compiler. build() is the sole entry for callers. The private methods
 * behind it are add methods, grouped by related keywords, and read and to methods that check the
 * form of a keyword's value or turn it into names, nodes or matchers. They share the four fields
 * that the constructor sets.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Compiler.h"
#include "Program.h"
#include "Registry.h"

namespace jsonschema {

inline bool is_schema(json::Value value) { return value.isObject() || value.isBoolean(); }

/// Turns the keywords of one schema object into the rules of its node.
class NodeBuilder {
 public:
  // The resource is dereferenced here, so it must not be null. The place and its dialect are
  // copied, but the compiler and the node are held by reference and must outlive the builder.
  NodeBuilder(Compiler& compiler, const Place& place, Node& node)
      : compiler_(compiler), place_(place), dialect_(place.resource->dialect), node_(node) {}

  /// Throws SchemaError.
  void build();

 private:
  void addType();
  void addAllowedValues();
  void addNumberRules();
  void addBounds(std::string_view inclusive, std::string_view exclusive, Side side);
  void addSizes(std::string_view minimum, std::string_view maximum, Types types);
  void addStringRules();
  void addRequired();
  void addDependencies(std::string_view keyword);
  void addMembers();
  void addItems();
  void addContains();
  void addCombinations();
  void addReference(std::string_view keyword, bool is_dynamic);
  void addUnevaluated(std::string_view keyword, Types types);
  void add(std::string_view keyword, Types applies_to, Rule rule);

  // These check the form of a keyword's value. An absent keyword gives missing, null or empty.
  json::Value read(std::string_view keyword, bool (json::Value::*has_form)() const,
                   std::string_view form) const;
  std::optional<std::size_t> readCount(std::string_view keyword) const;
  const Node* readSchema(std::string_view keyword);
  std::vector<const Node*> readSchemas(std::string_view keyword);
  std::span<const json::Member> readMembers(std::string_view keyword) const;
  std::vector<std::string_view> toNames(std::string_view keyword, json::Value list) const;
  const Node* toSchema(std::string_view keyword, json::Value value);
  const Matcher* toMatcher(std::string_view pattern);
  [[noreturn]] void reject(std::string_view keyword, std::string_view form,
                           json::Value found) const;

  json::Value get(std::string_view keyword) const { return place_.schema[keyword]; }
  // Rests on the drafts being declared from oldest to newest, since enumerators are compared by
  // value.
  bool isAtLeast(Draft draft) const { return dialect_.draft >= draft; }

  Compiler& compiler_;
  const Place place_;
  const Dialect dialect_;
  Node& node_;
};

}  // namespace jsonschema
