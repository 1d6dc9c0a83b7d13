/*
 * Turns a schema and the documents it refers to into a graph of nodes and links. Nodes are handed
 * out empty and queued; NodeBuilder fills them and calls back for what they refer to. Links are
 * resolved once the queue is empty, and their targets can queue further nodes. Pointers into the
 * program's containers are given out while these still grow, so the containers must not move their
 * elements.
 */
#include "Compiler.h"

#include "NodeBuilder.h"
#include "Uri.h"

namespace jsonschema {

std::shared_ptr<const Program> Compiler::compile() && {
  const Place root = registry_.root();
  if (!is_schema(root.schema)) reject(root, "a schema must be an object or a boolean");
  program_->root = nodeAt(root);

  // A document that one reference brings in may be the one that another names by its "$id".
  std::vector<OpenLink> failed;
  // Another round runs as long as the last one brought in documents. If a round raises the count
  // from 1 to 2, its failed links are tried again; if the next adds none, those still open keep no
  // target.
  for (std::size_t documents = 0; documents != registry_.documents().size();) {
    documents = registry_.documents().size();
    openLinks_ = std::exchange(failed, {});
    for (buildQueuedNodes(); !openLinks_.empty(); buildQueuedNodes()) {
      for (const OpenLink& open : std::exchange(openLinks_, {})) {
        if (!resolve(open)) failed.push_back(open);
      }
    }
  }
  program_->documents = registry_.documents();
  return std::move(program_);
}

const Node* Compiler::subschema(const Place& parent, json::Value schema) {
  return nodeAt(registry_.enter(*parent.resource, schema));
}

const Link* Compiler::link(const Place& from, std::string_view reference, bool is_dynamic) {
  Link* link = &program_->links.emplace_back(Link{reference});
  openLinks_.push_back({link, from, is_dynamic});
  return link;
}

const Matcher* Compiler::matcher(std::string_view pattern) {
  return &program_->matchers.try_emplace(pattern, pattern).first->second;
}

void Compiler::reject(const Place& place, const std::string& problem) const {
  throw SchemaError("Invalid JSON Schema at " + registry_.describe(place) + ": " + problem);
}

const Node* Compiler::nodeAt(const Place& place) {
  const auto key = std::pair(place.resource, identity_of(place.schema));
  // This lookup ends recursion: a schema that refers to itself finds the node that was registered
  // before it was built.
  if (const auto known = nodes_.find(key); known != nodes_.end()) return known->second;

  Node& node = program_->nodes.emplace_back();
  node.source = place.schema;
  if (place.schema.isBoolean() && !place.schema.asBoolean()) node.types = 0;
  // A schema of size 0 has nothing to build, and each request for one gets a node of its own.
  if (place.schema.size() != 0) {
    nodes_.emplace(key, &node);
    queue_.emplace_back(&node, place);
  }
  return &node;
}

const DynamicAnchors* Compiler::dynamicAnchorsOf(const Resource& resource) {
  if (resource.dynamicAnchors.empty()) return nullptr;
  const DynamicAnchors*& known = anchors_[&resource];
  if (known == nullptr) {
    DynamicAnchors& anchors = program_->anchors.emplace_back();
    for (const auto& [name, schema] : resource.dynamicAnchors) {
      anchors.emplace(name, nodeAt({schema, &resource}));
    }
    known = &anchors;
  }
  return known;
}

void Compiler::buildQueuedNodes() {
  for (; !queue_.empty(); queue_.pop_front()) {
    const auto [node, place] = queue_.front();
    node->anchors = dynamicAnchorsOf(*place.resource);
    NodeBuilder(*this, place, *node).build();
  }
}

bool Compiler::resolve(const OpenLink& open) {
  Link& link = *open.link;
  std::optional<Place> target;
  try {
    target = registry_.resolve(*open.from.resource, link.text);
  } catch (const SchemaError&) {
    // A malformed schema ends the compilation. Other errors are only noted in the link, as
    // validation may never reach that reference.
    throw;
  } catch (const errors::Error& failure) {
    link.failure = errors::describe(failure);
  }
  if (!target) return false;
  if (!is_schema(target->schema)) {
    link.failure = "what it leads to is not a schema";
    return false;
  }
  link.target = nodeAt(*target);
  if (open.isDynamic) {
    std::string name = UriReference(link.text).fragment;
    // Without a dynamic anchor of that name in the target's resource, the link stays a plain one.
    if (target->resource->dynamicAnchors.contains(name)) link.anchor = std::move(name);
  }
  return true;
}

}  // namespace jsonschema
