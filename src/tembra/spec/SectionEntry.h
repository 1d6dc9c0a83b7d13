#pragma once

#include <optional>
#include <string>

#include "tembra/spec/SpecNode.h"

namespace tembra::spec {

/// What the entries of "consumes", "exposes", "aggregates" and "binds" have in common. Each either
/// declares something or imports it from another file.
struct SectionEntry {
  std::string namespaceName;
  std::optional<std::string> description;
  /// Where it stands in its document, such as "$.capability.exposes[0]".
  std::string place;

  /// As written, not joined to a directory.
  std::optional<std::string> from;
  std::optional<std::string> importNamespace;
  std::optional<std::string> alias;

  bool isImport() const { return from || importNamespace; }

  /// How a message names it: by its namespace, or by its place when it has none.
  std::string shownName() const {
    return namespaceName.empty() ? place : "'" + namespaceName + "'";
  }

  void readEntry(const SpecNode& node) {
    place = node.place();
    namespaceName = node["namespace"].text().value_or("");
    description = node["description"].text();
    from = node["from"].text();
    importNamespace = node["importNamespace"].text();
    alias = node["alias"].text();
  }
};

}  // namespace tembra::spec
