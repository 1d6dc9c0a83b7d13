#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Program.h"
#include "Registry.h"

namespace jsonschema {

/// Makes a node of every schema that the root can reach. It works through a queue, because chains
/// of references can be longer than the stack.
class Compiler {
 public:
  Compiler(json::Tree source, const Options& options) : registry_(std::move(source), options) {}

  /// Throws SchemaError.
  std::shared_ptr<const Program> compile() &&;

  /// The node of an object or a boolean that lies directly in `parent`. It is filled in later.
  const Node* subschema(const Place& parent, json::Value schema);

  /// Resolved later.
  const Link* link(const Place& from, std::string_view reference, bool is_dynamic);

  /// Throws InvalidArgumentError.
  const Matcher* matcher(std::string_view pattern);

  [[noreturn]] void reject(const Place& place, const std::string& problem) const;

 private:
  struct OpenLink {
    Link* link;
    Place from;
    bool isDynamic;
  };

  const Node* nodeAt(const Place& place);
  const DynamicAnchors* dynamicAnchorsOf(const Resource& resource);
  void buildQueuedNodes();
  bool resolve(const OpenLink& open);

  Registry registry_;
  std::shared_ptr<Program> program_ = std::make_shared<Program>();
  std::map<std::pair<const Resource*, const json::Member*>, const Node*> nodes_;
  std::map<const Resource*, const DynamicAnchors*> anchors_;
  std::deque<std::pair<Node*, Place>> queue_;
  std::vector<OpenLink> openLinks_;
};

}  // namespace jsonschema
