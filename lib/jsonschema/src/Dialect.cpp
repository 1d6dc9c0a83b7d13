/*
 * Works out from a meta-schema which draft and which groups of keywords apply, and supplies the
 * built-in meta-schemas. Drafts are recognised by their path on the standard site, so http and
 * https, with or without a final '#', name the same one.
 */
#include "Dialect.h"

#include <algorithm>
#include <string>

#include "MetaSchemaTexts.h"
#include "json/Builder.h"
#include "json/Readers.h"

namespace jsonschema {
namespace {

constexpr std::string_view kSite = "://json-schema.org/";

// In the order of Draft.
constexpr std::string_view kMetaSchemaPaths[] = {"draft-04/schema", "draft-06/schema",
                                                 "draft-07/schema", "draft/2019-09/schema",
                                                 "draft/2020-12/schema"};

constexpr std::string_view kVocabulariesWithoutAssertions[] = {"core", "meta-data", "content",
                                                               "format", "format-annotation"};

/// Empty for a URI of another site.
std::string_view path_on_site(std::string_view uri) {
  const std::size_t at = uri.find(kSite);
  const std::string_view scheme = uri.substr(0, at);
  if (at == std::string_view::npos || (scheme != "http" && scheme != "https")) return {};
  // kSite ends in a slash, so dropping the '#' cannot cut into it, and `at` stays valid.
  if (uri.ends_with('#')) uri.remove_suffix(1);
  return uri.substr(at + kSite.size());
}

std::string_view standard_vocabulary_name(std::string_view uri) {
  const std::string_view path = path_on_site(uri);
  for (const std::string_view folder : {"draft/2019-09/vocab/", "draft/2020-12/vocab/"}) {
    if (path.starts_with(folder)) return path.substr(folder.size());
  }
  return {};
}

}  // namespace

std::optional<Draft> draft_named_by(std::string_view uri) {
  const auto* found = std::ranges::find(kMetaSchemaPaths, path_on_site(uri));
  if (found == std::end(kMetaSchemaPaths)) return std::nullopt;
  // The index is the enumerator: "draft-07/schema" stands at 2, which is Draft7. The empty path of
  // a foreign URI matches no entry.
  return static_cast<Draft>(found - kMetaSchemaPaths);
}

Dialect dialect_defined_by(json::Value meta_schema, Draft fallback) {
  const Draft draft = draft_named_by(meta_schema["$schema"].asString()).value_or(fallback);
  const json::Value vocabularies = meta_schema["$vocabulary"];
  if (draft < Draft::Draft2019 || !vocabularies.isObject()) return {draft};

  // Everything starts switched off, and each known vocabulary turns on its group, even when it is
  // listed as not required.
  Dialect dialect{draft, false, false, false};
  for (const auto& [uri, is_required] : vocabularies.members()) {
    const std::string_view name = standard_vocabulary_name(uri);
    if (name == "applicator") {
      dialect.hasApplicators = true;
      // In 2019-09 the applicator vocabulary includes the unevaluated keywords; 2020-12 gives them
      // one of their own.
      dialect.hasUnevaluated |= draft == Draft::Draft2019;
    } else if (name == "unevaluated") {
      dialect.hasUnevaluated = true;
    } else if (name == "validation") {
      dialect.hasValidation = true;
    } else if (is_required.asBoolean() &&
               std::ranges::count(kVocabulariesWithoutAssertions, name) == 0) {
      // A foreign vocabulary has an empty name, which is not in the list, so requiring it ends
      // here, as does requiring "format-assertion". An optional one is ignored.
      throw SchemaError("Invalid JSON Schema: its meta-schema requires the vocabulary '" +
                        std::string(uri) + "', which is not supported");
    }
  }
  return dialect;
}

std::optional<json::Tree> built_in_meta_schema(std::string_view uri) {
  if (const auto draft = draft_named_by(uri)) {
    return json::read_json(std::string(kMetaSchemaTexts[static_cast<int>(*draft)]));
  }
  // Spares parsing the vocabularies for a URI of another site.
  if (path_on_site(uri).empty()) return std::nullopt;
  const json::Tree vocabularies = json::read_json(std::string(kVocabulariesText));
  const json::Value found = vocabularies.root()[uri];
  if (found.isMissing()) return std::nullopt;
  // The value belongs to a tree that dies with this call, so it is copied into one of its own.
  return json::copy_tree(found);
}

}  // namespace jsonschema
