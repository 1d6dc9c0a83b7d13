/*
 * Turns the collected definitions of a schema into a program of linked nodes and reports problems
 * on the way. The node list doubles as a work queue: compile() makes one node for each definition,
 * reads the root first and then the rest, while enqueue appends further nodes at the end. readNode
 * settles a node's type before read_shape and read_rules run on it. Nodes refer to one another by
 * pointer while the list still grows, so a node must keep its address once it is made. link()
 * comes last, when the list holds every node that reading has produced.
 */
#include "schema/Compiler.h"

#include <algorithm>
#include <utility>

#include "schema/Linker.h"
#include "schema/RuleReader.h"
#include "schema/ShapeReader.h"
#include "values/Addresses.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

// Only a malformed '$uses' blocks here, since that list decides which keywords are enabled; the
// other findings go through add.
void check_header(json::Value document, Problems& problems) {
  for (const std::string_view name : {"$schema", "$id"}) {
    const json::Value uri = document[name];
    if (uri.isMissing() || is_uri(uri.asString(), Letters::International)) continue;
    problems.add("SCHEMA_KEYWORD_INVALID_TYPE", path_below("", name),
                 quote(name) + " must be an absolute URI, not " + show(uri));
  }
  if (document["$id"].isMissing()) {
    problems.add("SCHEMA_ROOT_MISSING_ID", "", "The root must have '$id'");
  }
  if (document["name"].isMissing()) {
    problems.add("SCHEMA_ROOT_MISSING_NAME", "", "The root must have 'name'");
  }
  if (const json::Value uses = document["$uses"]; !uses.isMissing() && !is_array_of_names(uses)) {
    problems.block("SCHEMA_KEYWORD_INVALID_TYPE", "/$uses", "'$uses' must be an array of names");
  }
}

/// Much of a JSON Schema reads as JSON Structure whose constraints are not enabled, and would let
/// everything pass.
void check_language(json::Value document, Problems& problems) {
  const json::Value declared = document["$schema"];
  // Counts the warnings gathered so far, so this must run after the nodes have been read. Whatever
  // link() reports later is not counted.
  const bool ignores_keywords =
      std::ranges::count(problems.all(), Severity::Warning, &Finding::severity) > 0;
  if (declared.asString().find("//json-schema.org/") != std::string_view::npos) {
    problems.block("SCHEMA_KEYWORD_INVALID_TYPE", "/$schema",
                   "'$schema' names JSON Schema, not JSON Structure");
  } else if (declared.isMissing() && document.isObject()) {
    // A missing '$schema' on its own goes through add. Together with at least one warning it
    // blocks, so a document whose constraints may have been passed over gives no program that may
    // be run.
    const auto report = ignores_keywords ? &Problems::block : &Problems::add;
    (problems.*report)("SCHEMA_KEYWORD_INVALID_TYPE", "", "The root must have '$schema'");
  }
}

}  // namespace

Program Compiler::compile(const Definitions& definitions, bool asserts_formats, Problems& problems,
                          std::span<const std::string_view> add_ins) {
  Compiler compiler(definitions, asserts_formats, problems);
  Program& program = compiler.program_;
  for (const auto& [schema, path, scope] : definitions.all()) {
    // Definition i becomes node i, and resolve() and finalType() index the nodes by that position.
    // Appending any other node before this loop ends would shift the later ones.
    program.nodes.push_back({.source = schema, .path = path, .scope = scope});
  }
  compiler.readDocument(program.nodes.front());
  // The size is read again in each round because reading a node can append more. With 3
  // definitions, a union of two named types in node 1 adds nodes 3 and 4, which the same loop then
  // reaches.
  for (std::size_t next = 1; next < program.nodes.size(); ++next) {
    // The named members of a union have no schema object, and are complete already.
    if (program.nodes[next].type == &kNoType) compiler.readNode(program.nodes[next]);
  }
  check_language(program.root->source, problems);
  link(program, add_ins, problems);
  return std::move(program);
}

Node* Compiler::enqueue(json::Value schema, std::string path, const Node& parent, bool is_partial) {
  // The new node takes its parent's scope, so pointers inside it are re-based in the same way.
  // Being partial also passes down, which excuses everything below a partial schema from needing a
  // 'type'.
  return &program_.nodes.emplace_back(Node{.source = schema,
                                           .path = std::move(path),
                                           .scope = parent.scope,
                                           .isPartial = is_partial || parent.isPartial});
}

Node* Compiler::resolve(json::Value pointer, const Node& from, const std::string& path,
                        std::string_view code) {
  const auto position = definitions_.find(pointer.asString(), *from.scope);
  // The node found may not have been read yet. Callers can keep its address, but must not expect
  // its type to be set.
  if (position) return &program_.nodes[*position];
  problems_.block(code, path, "No type is defined at " + show(pointer));
  return nullptr;
}

const Type& Compiler::finalType(const Node& node) const {
  // Follows the JSON source instead of the nodes' types, which may still be unset. If A has the
  // type {"$ref": "#/definitions/B"} and B has "string", the first round moves to B and the second
  // returns the string type. A cycle of references would never end without the limit on the
  // length; it gives kNoType, as does a pointer that finds nothing.
  const Node* link = &node;
  for (std::size_t length = 0; length < kMaxChainLength; ++length) {
    const json::Value type = link->source["type"];
    if (type.isArray()) return kUnionType;
    if (const Type* named = find_type(type.asString())) return *named;
    // Uses the scope of the current link, not of the starting node, because a chain can cross into
    // an imported document where the same pointer means another path.
    const auto position = definitions_.find(type["$ref"].asString(), *link->scope);
    if (!position) break;
    link = &program_.nodes[*position];
  }
  return kNoType;
}

void Compiler::readDocument(Node& document) {
  // Set before the early returns, because compile() reads the root's source afterwards even when
  // there is no usable schema.
  program_.root = &document;
  const json::Value source = document.source;
  if (source.isMissing() || source.isNull()) {
    return problems_.block("SCHEMA_NULL", "", "There is no schema");
  }
  if (!source.isObject()) return readNode(document);

  check_header(source, problems_);
  readOffers(document);
  if (const json::Value root = source["$root"]; !root.isMissing()) {
    if (!source["type"].isMissing()) {
      problems_.block("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE", "/$root",
                      "The root may have 'type' or '$root', not both");
    }
    // The reference is set here because readNode leaves it alone: without 'type', readMissingType
    // accepts a root that has '$root' and changes nothing.
    if (const Node* target = readReference(root, document, "/$root")) {
      document.type = &kReferenceType;
      document.targets = {target};
    }
  } else if (source["type"].isArray()) {
    problems_.add("SCHEMA_TYPE_INVALID", "/type",
                  "A union can be the root type only as a definition that '$root' names");
  }
  readNode(document);
}

void Compiler::readOffers(const Node& document) {
  const json::Value offers = document.source["$offers"];
  if (!offers.isMissing() && !offers.isObject()) {
    problems_.block("SCHEMA_KEYWORD_INVALID_TYPE", "/$offers",
                    "'$offers' must be an object, not " + show(offers));
  }
  for (const auto& [name, pointers] : offers.members()) {
    const std::string path = path_below("/$offers", name);
    for (const json::Value pointer : one_or_many(pointers)) {
      Node* add_in = resolve(pointer, document, path, "SCHEMA_REF_NOT_FOUND");
      if (add_in == nullptr) continue;
      // Recorded before it is checked. An add-in that is not abstract or extends nothing blocks,
      // so the program that holds it must not be run anyway.
      program_.offers[name].push_back(add_in);
      if (add_in->isAbstract() && !add_in->source["$extends"].isMissing()) continue;
      problems_.block("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE", path,
                      "The add-in " + show(pointer) + " must be abstract and extend a type");
    }
  }
}

void Compiler::readNode(Node& node) {
  const json::Value source = node.source;
  if (!source.isObject()) {
    return problems_.block("SCHEMA_INVALID_TYPE", node.path,
                           "A schema must be an object, not " + show(source));
  }
  if (!source["$ref"].isMissing()) {
    return problems_.block("SCHEMA_REF_NOT_IN_TYPE", path_below(node.path, "$ref"),
                           R"('$ref' belongs inside 'type': {"type": {"$ref": ...}})");
  }
  if (const json::Value name = source["name"];
      !name.isMissing() && !is_identifier(name.asString())) {
    problems_.add("SCHEMA_NAME_INVALID", path_below(node.path, "name"),
                  "The name " + show(name) + " is not an identifier");
  }
  // An imported root type has a path such as "/definitions/Geo/Point" and may keep its
  // 'definitions', which were collected with its document. In a scope without a root type,
  // rootPath is unset and equals no path, so the keyword is reported wherever it is read.
  if (!source["definitions"].isMissing() && node.path != node.scope->rootPath) {
    problems_.add("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE", path_below(node.path, "definitions"),
                  "'definitions' may stand only at the root");
  }
  // False means that a blocking problem has been reported; shape and rules are not read without a
  // settled type.
  if (!readType(node)) return;
  read_shape(node, *this);
  read_rules(node, *this);
}

bool Compiler::readType(Node& node) {
  const json::Value type = node.source["type"];
  if (type.isMissing()) return readMissingType(node);
  const std::string path = path_below(node.path, "type");
  if (type.isArray()) {
    readUnion(node, type, path);
  } else if (type.isObject()) {
    // A single {"$ref": ...} is handled like one member of a union, but the node becomes a plain
    // reference with exactly one target.
    const Node* target = readUnionMember(node, type, path);
    if (target == nullptr) return false;
    node.type = &kReferenceType;
    node.targets = {target};
  } else if (const Type* named = find_type(type.asString())) {
    node.type = named;
  } else {
    problems_.block("SCHEMA_TYPE_INVALID", path, "Unknown type " + show(type));
    return false;
  }
  return true;
}

bool Compiler::readMissingType(const Node& node) {
  // Only the schema itself has an empty path. The root type of an import lies below "/definitions"
  // and counts as an ordinary schema here.
  const bool is_root = node.path.empty();
  if (is_root && !node.source["$root"].isMissing()) return true;
  // A composed schema may do without 'type' only where its scope enables composition. The node
  // then keeps kNoType, and readNode still goes on to its shape and rules.
  if (node.isPartial || (node.scope->composition && is_composed(node.source))) return true;
  std::string message =
      is_root ? "The root must have 'type' or '$root'" : "A schema must have 'type'";
  if (is_composed(node.source)) {
    message += ", unless '$uses' names " + std::string(name_of(Extension::Composition));
  }
  problems_.block(is_root ? "SCHEMA_ROOT_MISSING_TYPE" : "SCHEMA_MISSING_TYPE", node.path, message);
  return false;
}

void Compiler::readUnion(Node& node, json::Value members, const std::string& path) {
  node.type = &kUnionType;
  if (members.size() == 0) problems_.block("SCHEMA_TYPE_ARRAY_EMPTY", path, "A union needs a type");
  std::size_t index = 0;
  for (const json::Value member : members.elements()) {
    // The index also counts members that are refused, so paths match the source while targets may
    // be shorter. If member 0 is unknown, member 1 is still reported at "/type/1" but becomes the
    // first target.
    const Node* target = readUnionMember(node, member, path_below(path, std::to_string(index++)));
    if (target != nullptr) node.targets.push_back(target);
  }
}

const Node* Compiler::readUnionMember(const Node& node, json::Value member,
                                      const std::string& path) {
  if (!member["$ref"].isMissing()) {
    return readReference(member["$ref"], node, path_below(path, "$ref"));
  }
  const Type* type = find_type(member.asString());
  if (member.isObject()) {
    problems_.block("SCHEMA_TYPE_OBJECT_MISSING_REF", path, "An object in 'type' must have '$ref'");
  } else if (type == nullptr) {
    problems_.block("SCHEMA_TYPE_INVALID", path, "Unknown type " + show(member));
  } else if ((type->family & kCompound) != 0) {
    problems_.block("SCHEMA_TYPE_INVALID", path,
                    "A union can hold the type " + show(member) + " only through '$ref'");
  } else {
    // A type given by name has no schema object, so its node gets an empty source and its type is
    // set at once. That makes the loop in compile() skip it, which is why its shape must be read
    // here.
    Node* named = enqueue({}, path, node);
    named->type = type;
    read_shape(*named, *this);
    return named;
  }
  return nullptr;
}

const Node* Compiler::readReference(json::Value pointer, const Node& from,
                                    const std::string& path) {
  const Node* target = resolve(pointer, from, path, "SCHEMA_REF_NOT_FOUND");
  // The abstract type is reported, but still returned as the target, so the caller carries on as
  // with any other reference.
  if (target != nullptr && target->isAbstract()) {
    problems_.add("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE", path,
                  "The abstract type " + show(pointer) + " can only be extended");
  }
  return target;
}

}  // namespace jsonstructure
