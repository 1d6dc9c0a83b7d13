/*
 * Gathers every type that a pointer can name, from the schema and from what it imports, into one
 * table keyed by path. Collector walks a document's namespaces, queues the imports it meets and
 * follows them one by one, each in a Scope of its own that says where its types lie in the
 * importer's namespace. The first type entered at a path wins, so the importer must be walked
 * before its imports. find() uses the same scopes to turn a pointer written inside an import into
 * a path of the shared table.
 */
#include "schema/Definitions.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Readers.h"
#include "text/Url.h"
#include "values/Addresses.h"
#include "values/Formats.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

constexpr std::string_view kDefinitionsPath = "/definitions";
// Compared with the number of slashes in a path. "/definitions" has one already, so 99 levels
// below it pass and the next is refused, which bounds the recursion of addNamespace.
constexpr std::size_t kMaxNamespaceDepth = 100;
// A few documents that each import the next one twice would otherwise fill the memory.
constexpr std::size_t kMaxImports = 1000;
constexpr std::size_t kMaxTypesBeforeImport = 100'000;

// Tells a type from a namespace: {"type": "string"} is a type, while {"A": {"type": "string"}} is
// a namespace that holds one. An entry called "type" therefore makes its parent a type.
bool is_type(json::Value entry) {
  return !entry["type"].isMissing() || !entry["$extends"].isMissing() || is_composed(entry);
}

bool is_import(std::string_view name) { return name == "$import" || name == "$importdefs"; }

std::string identity_of_file(const std::string& path) {
  std::error_code ignored;
  // The canonical path gives one file one identity however it is spelled, which both the search
  // for circular imports and the store of read documents depend on.
  return "file " + std::filesystem::canonical(path, ignored).string();
}

}  // namespace

/// Walks namespaces and follows imports. An importer's types come first, and so replace those of
/// the same name that it imports.
class Definitions::Collector {
 public:
  Collector(Definitions& result, const Options& options, Problems& problems)
      : result_(result), options_(options), problems_(problems) {}

  void collect(json::Value document, const std::optional<std::string>& file) {
    Scope scope{nullptr, file ? identity_of_file(*file) : "", file, std::string(kDefinitionsPath),
                ""};
    addDocument(document, std::move(scope));
    for (std::size_t next = 0; next < imports_.size(); ++next) {
      // Following an import can queue more. A deque keeps references valid when it grows at the
      // end, so this one survives the call.
      const Import& import = imports_[next];
      // Both limits end the whole collection, not just this import. The types are counted before
      // each import, so one large document can still go past the limit.
      if (next == kMaxImports || result_.definitions_.size() > kMaxTypesBeforeImport) {
        return refuse(import, "SCHEMA_MAX_DEPTH_EXCEEDED", "too much is imported");
      }
      follow(import);
    }
  }

 private:
  struct Import {
    json::Member keyword;
    std::string path;
    std::string namespacePath;
    const Scope* scope;
  };

  void addDocument(json::Value document, Scope new_scope) {
    // Definitions and queued imports keep pointers to this scope, which stay valid because the
    // deque only grows at its end.
    Scope& scope = result_.scopes_.emplace_back(std::move(new_scope));
    // The flags arrive copied from the importer, so an import inherits the extensions enabled
    // there and can add its own. Nothing flows back to the importer.
    scope.validation |= enables(document, Extension::Validation);
    scope.composition |= enables(document, Extension::Composition);
    // Comes before the namespaces, so that the schema itself takes position 0.
    if (scope.rootPath) addType(document, *scope.rootPath, scope);
    for (const json::Member& member : document.members()) {
      if (!is_import(member.name)) continue;
      const std::string path = path_below(scope.importer ? scope.definitionsPath : "", member.name);
      imports_.push_back({member, path, scope.definitionsPath, &scope});
    }
    if (const json::Value definitions = document["definitions"]; definitions.isObject()) {
      addNamespace(definitions, scope.definitionsPath, scope);
    } else if (!definitions.isMissing()) {
      problems_.block("SCHEMA_KEYWORD_INVALID_TYPE", scope.definitionsPath,
                      "'definitions' must be an object, not " + show(definitions));
    }
  }

  void addNamespace(json::Value entries, const std::string& path, const Scope& scope) {
    if (std::cmp_greater(std::ranges::count(path, '/'), kMaxNamespaceDepth)) {
      return problems_.block(
          "SCHEMA_MAX_DEPTH_EXCEEDED", path,
          "Namespaces are nested more than " + std::to_string(kMaxNamespaceDepth) + " deep");
    }
    for (const auto& [name, entry] : entries.members()) {
      const std::string entry_path = path_below(path, name);
      if (is_import(name)) {
        // The types will land in the namespace that holds the keyword: "/definitions/Geo/$import"
        // puts them below "/definitions/Geo".
        imports_.push_back({{name, entry}, entry_path, path, &scope});
      } else if (entry.isObject()) {
        if (!is_identifier(name)) {
          problems_.add("SCHEMA_NAME_INVALID", entry_path, quote(name) + " is not an identifier");
        }
        is_type(entry) ? addType(entry, entry_path, scope) : addNamespace(entry, entry_path, scope);
      } else if (name != "description" && name != "$comment") {
        problems_.add("SCHEMA_INVALID_TYPE", entry_path,
                      quote(name) + " must be a type or a namespace, not " + show(entry));
      }
    }
  }

  void addType(json::Value schema, const std::string& path, const Scope& scope) {
    // The position and the element appended must stay in step. A path already taken adds nothing
    // and reports nothing, which is how an importer's type replaces an imported one.
    if (result_.positions_.try_emplace(path, result_.definitions_.size()).second) {
      result_.definitions_.push_back({schema, path, &scope});
    }
  }

  void follow(const Import& import) {
    if (!import.keyword.value.isString()) {
      return refuse(import, "SCHEMA_KEYWORD_INVALID_TYPE", "it must be named by a string");
    }
    if (!options_.allowImport) {
      return refuse(import, "SCHEMA_REF_NOT_FOUND", "imports need the option 'allowImport'");
    }
    // Starts as a copy of the importer's scope, because load() resolves a file name against the
    // importer's file.
    Scope scope = *import.scope;
    json::Value document;
    try {
      document = load(import.keyword.value.asString(), scope);
    } catch (const errors::IoError& failure) {
      return refuse(import, "SCHEMA_REF_NOT_FOUND", failure.what());
    } catch (const json::ParseError& failure) {
      return refuse(import, "SCHEMA_INVALID_TYPE", failure.what());
    }
    if (!document.isObject()) return refuse(import, "SCHEMA_INVALID_TYPE", "it is not an object");
    // Compares only with the chain of importers. Two neighbours may import the same document, but
    // one that leads back to itself would be followed until the limits.
    for (const Scope* link = import.scope; link != nullptr; link = link->importer) {
      if (link->identity != scope.identity) continue;
      return refuse(import, "SCHEMA_REF_CIRCULAR", "it imports itself");
    }

    scope.importer = import.scope;
    scope.definitionsPath = import.namespacePath;
    scope.rootPath.reset();
    // Only '$import' brings the root type along, under its own name: "Point" imported into
    // "/definitions/Geo" becomes "/definitions/Geo/Point". For '$importdefs' the root path stays
    // unset, and "#" inside that document names nothing.
    if (import.keyword.name == "$import" && is_type(document) && document["name"].isString()) {
      scope.rootPath = path_below(import.namespacePath, document["name"].asString());
    }
    addDocument(document, std::move(scope));
  }

  /// Moves the scope from the importer's document to the named one.
  json::Value load(std::string_view name, Scope& scope) {
    if (const auto external = findExternal(name); external != options_.externalSchemas.end()) {
      scope.identity = "external " + external->first;
      // Without a file of its own, an external schema can import only other external schemas.
      scope.file.reset();
      return result_.imported_.try_emplace(scope.identity, external->second).first->second.root();
    }
    if (!scope.file || has_scheme(name) || name.starts_with('/')) {
      throw errors::IoError("it is neither among 'externalSchemas' nor a file beside the schema");
    }
    scope.file = std::filesystem::path(*scope.file).replace_filename(name).string();
    if (!io::is_regular_file(*scope.file)) throw errors::IoError("there is no file " + *scope.file);
    scope.identity = identity_of_file(*scope.file);
    if (!result_.imported_.contains(scope.identity)) {
      // The right side is evaluated first, so a read that throws leaves no entry behind. Types
      // hold values of this stored document, which therefore has to live as long as the
      // definitions.
      result_.imported_[scope.identity] = json::read_json(io::read_utf8_file(*scope.file));
    }
    return result_.imported_[scope.identity].root();
  }

  decltype(Options::externalSchemas)::const_iterator findExternal(std::string_view name) const {
    const auto& schemas = options_.externalSchemas;
    // A key takes precedence over an '$id'. Either way the identity is made from the key, so both
    // names lead to the same document.
    if (const auto by_key = schemas.find(name); by_key != schemas.end()) return by_key;
    return std::ranges::find_if(schemas, [&](const auto& entry) {
      return !name.empty() && entry.second.root()["$id"].asString() == name;
    });
  }

  void refuse(const Import& import, std::string_view code, const std::string& reason) {
    problems_.block(code, import.path,
                    "Cannot import " + show(import.keyword.value) + ": " + reason);
  }

  Definitions& result_;
  const Options& options_;
  Problems& problems_;
  std::deque<Import> imports_;
};

Definitions::Definitions(json::Value document, const Options& options,
                         const std::optional<std::string>& file, Problems& problems) {
  Collector(*this, options, problems).collect(document, file);
}

std::optional<std::size_t> Definitions::find(std::string_view pointer, const Scope& scope) const {
  if (!pointer.starts_with('#')) return std::nullopt;
  auto path = text::percent_decode(pointer.substr(1));
  if (path == "") {
    // "#" means the root type of the pointer's own document; where the scope has none, the path
    // becomes empty and nothing is found.
    path = scope.rootPath;
  } else if (path && path->starts_with(std::string(kDefinitionsPath) + '/')) {
    // In a scope placed at "/definitions/Geo", "#/definitions/A" becomes "/definitions/Geo/A". If
    // the importer has put its own A there, types inside the import get that one too.
    path->replace(0, kDefinitionsPath.size(), scope.definitionsPath);
  }
  const auto found = path ? positions_.find(*path) : positions_.end();
  return found != positions_.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace jsonstructure
