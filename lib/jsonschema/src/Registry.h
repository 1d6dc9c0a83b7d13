#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dialect.h"
#include "json/Tree.h"
#include "jsonschema/Schema.h"

namespace jsonschema {

/// Tells the objects of a tree apart. Null for other values, and for an empty object, whose address
/// may be another's.
inline const json::Member* identity_of(json::Value value) {
  return value.members().empty() ? nullptr : value.members().data();
}

/// A schema with a URI of its own, and the names of the places in it.
struct Resource {
  using Anchors = std::map<std::string, json::Value, std::less<>>;

  std::string uri;
  json::Value root;
  Dialect dialect;
  /// Where its document was read from, and that document's root.
  std::string location;
  json::Value document;
  Anchors anchors{};
  /// A "$recursiveAnchor" is the one with the empty name.
  Anchors dynamicAnchors{};
};

/// A schema and the innermost resource that it lies in.
struct Place {
  json::Value schema;
  const Resource* resource;
};

/// The documents of one compilation, and what references into them mean.
class Registry {
 public:
  Registry(json::Tree source, const Options& options);

  Place root() const { return {resources_.front().root, &resources_.front()}; }

  /// The place of a value that lies directly in a schema of `parent`.
  Place enter(const Resource& parent, json::Value schema) const;

  /// Reads the document if need be. Throws what the resolver throws.
  std::optional<Place> resolve(const Resource& from, std::string_view reference);

  /// A URI reference for messages; slow.
  std::string describe(const Place& place) const;

  const std::vector<json::Tree>& documents() const { return documents_; }

 private:
  const Resource& addDocument(json::Tree document, const std::string& location, Dialect dialect);
  void index(json::Value schema, Resource& parent);
  void indexContent(json::Value schema, Resource& resource);
  Dialect dialectOf(json::Value schema, Dialect inherited) const;
  const Resource* findResource(const Resource& from, std::string_view address);
  const Resource* load(const std::optional<std::string>& uri, Dialect dialect);
  std::optional<Place> follow(const Resource& resource, std::string_view pointer) const;

  const Resolver& resolver_;
  std::vector<json::Tree> documents_;
  std::deque<Resource> resources_;
  std::map<std::string, const Resource*> byUri_;
  std::map<std::pair<const Resource*, const json::Member*>, const Resource*> embedded_;
};

}  // namespace jsonschema
