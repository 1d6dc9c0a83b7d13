#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schema/Keywords.h"
#include "schema/Problems.h"

namespace jsonstructure {

/// One document in one namespace: the schema itself, or one import of another.
struct Scope {
  const Scope* importer;
  /// Tells the documents of a chain of imports apart.
  std::string identity;
  std::optional<std::string> file;
  /// Where its definitions and its root type lie once they are imported.
  std::string definitionsPath;
  std::optional<std::string> rootPath;
  bool validation = false;
  bool composition = false;

  bool has(Extension extension) const {
    return extension == Extension::Core ||
           (extension == Extension::Validation ? validation : composition);
  }
};

/// A type that pointers can name.
struct Definition {
  json::Value schema;
  std::string path;
  const Scope* scope;
};

/// The types of a schema and of all that it imports. Imports are not copied: each type keeps its
/// scope, which re-bases the pointers inside it.
class Definitions {
 public:
  /// The document must outlive this.
  Definitions(json::Value document, const Options& options, const std::optional<std::string>& file,
              Problems& problems);
  Definitions(const Definitions&) = delete;
  Definitions& operator=(const Definitions&) = delete;

  /// The first is the document itself.
  const std::vector<Definition>& all() const { return definitions_; }

  /// The position in `all` of the type that a pointer such as "#/definitions/A" names.
  std::optional<std::size_t> find(std::string_view pointer, const Scope& scope) const;

 private:
  class Collector;

  std::vector<Definition> definitions_;
  std::unordered_map<std::string, std::size_t> positions_;
  std::deque<Scope> scopes_;
  std::map<std::string, json::Tree> imported_;  // by identity
};

}  // namespace jsonstructure
