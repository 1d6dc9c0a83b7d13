#pragma once

#include <span>
#include <string>
#include <string_view>

#include "schema/Program.h"

namespace jsonstructure {

/// Checks a schema and makes its program in the same pass. A program with blocking problems must
/// not be run.
class Compiler {
 public:
  /// The named add-ins are merged into the types that they extend.
  static Program compile(const Definitions& definitions, bool asserts_formats, Problems& problems,
                         std::span<const std::string_view> add_ins = {});

  /// The node of a schema inside `parent`. It is read later, so that depth takes no stack.
  Node* enqueue(json::Value schema, std::string path, const Node& parent, bool is_partial = false);

  /// The type that a pointer in `from` names; null after reporting that there is none.
  Node* resolve(json::Value pointer, const Node& from, const std::string& path,
                std::string_view code);

  /// The type that the node's chain of references ends in.
  const Type& finalType(const Node& node) const;

  bool assertsFormats() const { return assertsFormats_; }
  Problems& problems() const { return problems_; }

 private:
  Compiler(const Definitions& definitions, bool asserts_formats, Problems& problems)
      : definitions_(definitions), assertsFormats_(asserts_formats), problems_(problems) {}

  void readDocument(Node& document);
  void readOffers(const Node& document);
  void readNode(Node& node);
  bool readType(Node& node);
  bool readMissingType(const Node& node);
  void readUnion(Node& node, json::Value members, const std::string& path);
  const Node* readUnionMember(const Node& node, json::Value member, const std::string& path);
  const Node* readReference(json::Value pointer, const Node& from, const std::string& path);

  const Definitions& definitions_;
  bool assertsFormats_;
  Problems& problems_;
  Program program_;
};

}  // namespace jsonstructure
