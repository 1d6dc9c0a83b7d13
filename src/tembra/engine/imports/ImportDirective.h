/*
 * Holds the four optional texts of an import and makes them comparable, printable and usable as a
 * hash key.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tembra::engine {

/// What an import entry asks for.
struct ImportDirective {
  std::optional<std::string> from{};
  std::optional<std::string> importNamespace{};
  std::optional<std::string> alias{};
  std::optional<std::string> description{};

  bool operator==(const ImportDirective&) const = default;

  // An absent field prints as null, an empty one as nothing.
  std::string toString() const {
    return "ImportDirective[from=" + from.value_or("null") +
           ", importNamespace=" + importNamespace.value_or("null") +
           ", alias=" + alias.value_or("null") + ", description=" + description.value_or("null") +
           "]";
  }
};

}  // namespace tembra::engine

template <>
struct std::hash<tembra::engine::ImportDirective> {
  // Equal directives print alike, so they hash alike. An absent alias and the alias "null" share a
  // hash too, but operator== still tells them apart.
  std::size_t operator()(const tembra::engine::ImportDirective& directive) const {
    return std::hash<std::string>()(directive.toString());
  }
};
