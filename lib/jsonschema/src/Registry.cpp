/*
 * Keeps the documents of one compilation and finds the schemas that references mean. Adding a
 * document walks its schemas once, with index() and indexContent() calling each other, and records
 * resources, anchors and embedded resources. resolve() then picks a resource by the address of a
 * reference, loading a document if it is unknown, and a place in it by the fragment. Resources are
 * referred to by pointer throughout, so they live in a deque, where appending leaves earlier ones
 * in place.
 */
#include "Registry.h"

#include <algorithm>

#include "Uri.h"
#include "json/Pointer.h"
#include "text/Url.h"

namespace jsonschema {
namespace {

// Relative references need an absolute base.
constexpr std::string_view kNoLocation = "unnamed:///";

// One file has endless URIs, through links or doubled slashes.
constexpr std::size_t kMaxDocuments = 2000;

// Here the member names are chosen by the schema's author and the values are schemas. The object
// itself must not be indexed as a schema, or a property called "$id" would pass for an identifier.
constexpr std::string_view kHoldSchemasByName[] = {
    "properties", "patternProperties", "$defs", "definitions", "dependencies", "dependentSchemas"};

// These hold one schema or an array of them; index() takes either. Keywords in neither list, such
// as "const" and "enum", are not searched, so an "$id" inside their data names nothing.
constexpr std::string_view kHoldSchemas[] = {"items",
                                             "prefixItems",
                                             "additionalItems",
                                             "unevaluatedItems",
                                             "contains",
                                             "additionalProperties",
                                             "unevaluatedProperties",
                                             "propertyNames",
                                             "contentSchema",
                                             "allOf",
                                             "anyOf",
                                             "oneOf",
                                             "not",
                                             "if",
                                             "then",
                                             "else"};

// Callers treat an empty result as a schema without an identifier.
std::string_view id_of(json::Value schema, const Dialect& dialect) {
  return schema[dialect.draft == Draft::Draft4 ? "id" : "$id"].asString();
}

void add_anchors(json::Value schema, Resource& resource) {
  const Draft draft = resource.dialect.draft;
  // Older drafts have no keyword for anchors. They write them as the fragment of an identifier,
  // which addDocument() and index() record.
  if (draft < Draft::Draft2019) return;
  if (const json::Value name = schema["$anchor"]; name.isString()) {
    resource.anchors.emplace(name.asString(), schema);
  }
  if (draft == Draft::Draft2019) {
    // "$recursiveAnchor" counts only at the root of a resource, so the same keyword in a subschema
    // is passed over.
    const bool is_root = identity_of(schema) == identity_of(resource.root);
    if (is_root && schema["$recursiveAnchor"].asBoolean()) {
      resource.dynamicAnchors.emplace("", schema);
    }
  } else if (const auto name = schema["$dynamicAnchor"].asString(); !name.empty()) {
    // A dynamic anchor also serves as a plain one, so that an ordinary "$ref" can reach it.
    resource.anchors.emplace(name, schema);
    resource.dynamicAnchors.emplace(name, schema);
  }
}

/// Extends the pointer to the object `wanted` when that lies in `value`.
bool locate(json::Value value, json::Value wanted, std::string& pointer) {
  if (identity_of(value) == identity_of(wanted)) return true;
  const std::size_t length = pointer.size();
  for (std::size_t at = 0; at < value.size(); ++at) {
    const bool is_array = value.isArray();
    json::append_to_pointer(pointer, is_array ? std::to_string(at) : value.members()[at].name);
    if (locate(is_array ? value.elements()[at] : value.members()[at].value, wanted, pointer)) {
      return true;
    }
    // Drops the step that led nowhere, so that the next sibling extends the same prefix. On
    // success the pointer is left as it is.
    pointer.resize(length);
  }
  return false;
}

}  // namespace

// The resolver is held by reference, so the options must outlive the registry.
Registry::Registry(json::Tree source, const Options& options) : resolver_(options.resolver) {
  const std::string location(options.location.empty() ? kNoLocation : options.location);
  // This must be the first document added: root() and describe() take the front resource for the
  // main schema.
  addDocument(std::move(source), location, {options.draft});
}

const Resource& Registry::addDocument(json::Tree document, const std::string& location,
                                      Dialect dialect) {
  const json::Value root = documents_.emplace_back(std::move(document)).root();
  dialect = dialectOf(root, dialect);
  // Even beside a "$ref": published schemas of the old drafts count on that at their root.
  const UriReference id(id_of(root, dialect));
  // An identifier that cannot be resolved falls back to the location, so the resource has a URI in
  // any case.
  const std::string uri = resolve_uri(location, id.address).value_or(location);
  Resource& resource = resources_.emplace_back(Resource{uri, root, dialect, location, root});
  byUri_.emplace(uri, &resource);
  // The document is also known by where it was read from, so load() finds it again under the URI
  // it was asked for. An earlier holder of either URI keeps it, as emplace does not overwrite.
  byUri_.emplace(location, &resource);
  if (!id.fragment.empty()) resource.anchors.emplace(id.fragment, root);
  indexContent(root, resource);
  return resource;
}

void Registry::index(json::Value schema, Resource& parent) {
  // Covers arrays such as that of "allOf". An array then leaves at the next line, and so does a
  // boolean schema.
  for (const json::Value element : schema.elements()) index(element, parent);
  if (!schema.isObject()) return;

  // Where a reference stands alone, its sibling keywords are ignored, and an identifier beside it
  // must not open a new resource.
  const bool is_hidden = parent.dialect.referenceStandsAlone() && schema["$ref"].isString();
  const UriReference id(is_hidden ? "" : id_of(schema, parent.dialect));
  Resource* resource = &parent;
  if (!id.address.empty()) {
    // With a parent at "dir/root.json", the identifier "item.json" opens a resource at
    // "dir/item.json". One that resolves to the parent's own URI opens none.
    if (const auto uri = resolve_uri(parent.uri, id.address); uri && *uri != parent.uri) {
      resource = &resources_.emplace_back(Resource{*uri, schema, dialectOf(schema, parent.dialect),
                                                   parent.location, parent.document});
      byUri_.emplace(*uri, resource);
      // Lets enter() notice the change of resource. The key is never null here, because a schema
      // with an identifier has at least one member.
      embedded_.emplace(std::pair(&parent, identity_of(schema)), resource);
    }
  }
  // Goes to the resource just opened, if there is one: "item.json#x" makes "x" an anchor of
  // "item.json", not of the parent.
  if (!id.fragment.empty()) resource->anchors.emplace(id.fragment, schema);
  indexContent(schema, *resource);
}

void Registry::indexContent(json::Value schema, Resource& resource) {
  add_anchors(schema, resource);
  for (const auto& [keyword, value] : schema.members()) {
    if (value.size() == 0) continue;
    if (std::ranges::count(kHoldSchemasByName, keyword) != 0) {
      for (const json::Member& member : value.members()) index(member.value, resource);
    } else if (std::ranges::count(kHoldSchemas, keyword) != 0) {
      index(value, resource);
    }
  }
}

// A draft known by its URI wins. Otherwise the resolver is asked for the meta-schema, provided
// that the URI is absolute. Failing that, the schema keeps the inherited dialect. The fragment is
// dropped first, so a trailing "#" makes no difference.
Dialect Registry::dialectOf(json::Value schema, Dialect inherited) const {
  const std::string uri(UriReference(schema["$schema"].asString()).address);
  if (const auto draft = draft_named_by(uri)) return {*draft};
  if (!resolver_ || !text::starts_with_scheme(uri)) return inherited;
  const auto meta_schema = resolver_(uri);
  return meta_schema ? dialect_defined_by(meta_schema->root(), inherited.draft) : inherited;
}

Place Registry::enter(const Resource& parent, json::Value schema) const {
  const auto found = embedded_.find({&parent, identity_of(schema)});
  return {schema, found != embedded_.end() ? found->second : &parent};
}

std::optional<Place> Registry::resolve(const Resource& from, std::string_view reference) {
  const UriReference target(reference);
  const Resource* resource = findResource(from, target.address);
  if (resource == nullptr) return std::nullopt;
  // "#/$defs/a" is followed as a pointer and "#a" looked up as an anchor; an empty fragment means
  // the root of the resource.
  if (target.fragment.empty() || target.fragment.starts_with('/')) {
    return follow(*resource, target.fragment);
  }
  const auto anchor = resource->anchors.find(target.fragment);
  if (anchor == resource->anchors.end()) return std::nullopt;
  return Place{anchor->second, resource};
}

const Resource* Registry::findResource(const Resource& from, std::string_view address) {
  if (address.empty()) return &from;
  if (const Resource* found = load(resolve_uri(from.uri, address), from.dialect)) return found;
  // The second attempt is for references written relative to the file instead of its identifier.
  // It is skipped when it would give the same URI again, which is so if both bases are equal or
  // the address is absolute.
  if (from.uri == from.location || text::starts_with_scheme(address)) return nullptr;
  return load(resolve_uri(from.location, address), from.dialect);
}

const Resource* Registry::load(const std::optional<std::string>& uri, Dialect dialect) {
  if (!uri) return nullptr;
  if (const auto known = byUri_.find(*uri); known != byUri_.end()) return known->second;
  // Checked after the lookup, so known URIs still resolve at the limit. With 2000 documents held,
  // the next unknown URI throws.
  if (documents_.size() >= kMaxDocuments) {
    throw SchemaError("Invalid JSON Schema: it refers to more than " +
                      std::to_string(kMaxDocuments) + " documents");
  }
  // Built-in meta-schemas come first, so they need no resolver and cannot be replaced by one.
  auto document = built_in_meta_schema(*uri);
  if (!document && resolver_) document = resolver_(*uri);
  return document ? &addDocument(std::move(*document), *uri, dialect) : nullptr;
}

// Step by step, because the way may lead into another resource.
std::optional<Place> Registry::follow(const Resource& resource, std::string_view pointer) const {
  Place place{resource.root, &resource};
  while (!pointer.empty()) {
    // The search starts at 1 to pass the leading slash: "/$defs/a" yields "/$defs" and then "/a".
    // The pointer must be empty or begin with a slash, which resolve() ensures.
    const std::string_view step = pointer.substr(0, pointer.find('/', 1));
    place = enter(*place.resource, json::resolve_pointer(place.schema, step));
    pointer.remove_prefix(step.size());
  }
  if (place.schema.isMissing()) return std::nullopt;
  return place;
}

std::string Registry::describe(const Place& place) const {
  const Resource& resource = *place.resource;
  // The main document needs no location, so its places read like "#/properties/a".
  std::string text = resource.location == resources_.front().location ? "" : resource.location;
  locate(resource.document, place.schema, text += '#');
  return text;
}

}  // namespace jsonschema
