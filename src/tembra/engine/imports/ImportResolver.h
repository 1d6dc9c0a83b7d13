/*
 * Swaps import entries for copies of entries in other files, section by section. resolve_imports
 * runs one resolver for each section with a shared loader; resolveAll replaces the imports and
 * then checks the names, and resolveOne finds and copies a single entry. What depends on the
 * section is left to the strategy.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tembra/engine/imports/ImportException.h"
#include "tembra/engine/imports/ImportStrategy.h"

namespace tembra::engine {

/// Replaces the import entries of one section by copies of the entries they name. Throws
/// ImportException, and the loader's IoError.
template <class T>
class ImportResolver {
 public:
  using Entry = typename ImportStrategy<T>::Entry;

  /// Both must outlive the resolver.
  ImportResolver(const ImportStrategy<T>& strategy, SourceFileLoader& loader)
      : strategy_(strategy), loader_(loader) {}

  std::vector<Entry> resolveAll(std::vector<Entry> entries, const std::string& directory) const {
    for (Entry& entry : entries) {
      if (strategy_.isImport(entry)) entry = resolveOne(strategy_.toDirective(entry), directory);
    }
    // Runs after the replacement, since only then do the entries bear their final names, aliases
    // included. It also rejects an absent entry, which isImport passes over.
    assertNoNamespaceCollisions(entries);
    return entries;
  }

  /// The source file's own imports are not followed.
  Entry resolveOne(const ImportDirective& directive, const std::string& directory) const {
    requireNonEmpty(directive.from, "from");
    requireNonEmpty(directive.importNamespace, "importNamespace");
    const std::string& wanted = *directive.importNamespace;
    const std::string path = resolvePath(*directive.from, directory);
    for (const Entry& entry : strategy_.readSection(loader_.load(path))) {
      // The first match wins. An entry that is itself an import is skipped even when its namespace
      // fits, so a chain of imports ends in the failure below.
      if (strategy_.isImport(entry) || strategy_.getNamespace(entry) != wanted) continue;
      // The loader keeps the loaded file for later imports, so an alias set on the original would
      // rename it for them as well.
      const Entry copy = strategy_.deepCopy(entry, loader_);
      if (directive.alias) strategy_.setNamespace(copy, *directive.alias);
      return copy;
    }
    fail("Namespace '" + wanted + "' not found in source " + strategy_.sectionName() +
         " file: " + path);
  }

 private:
  // Purely textual: "../b.yml" from /caps/main gives /caps/b.yml, and an absolute `from` replaces
  // the directory. Normalising lets different spellings of a path share one entry of the loader's
  // cache.
  static std::string resolvePath(const std::string& from, const std::string& directory) {
    return (std::filesystem::path(directory) / from).lexically_normal().string();
  }

  void requireNonEmpty(const std::optional<std::string>& value, const std::string& name) const {
    if (!value || value->empty()) fail("An import needs '" + name + "'");
  }

  void assertNoNamespaceCollisions(const std::vector<Entry>& entries) const {
    std::set<std::string> seen;
    for (const Entry& entry : entries) {
      const std::string& name = strategy_.getNamespace(entry);
      // Entries without a namespace may repeat.
      if (!name.empty() && !seen.insert(name).second) {
        fail("Two entries have the namespace '" + name + "'; give one another name or an alias");
      }
    }
  }

  [[noreturn]] void fail(const std::string& message) const {
    throw ImportException(strategy_.sectionName(), message);
  }

  const ImportStrategy<T>& strategy_;
  SourceFileLoader& loader_;
};

/// Resolves all four sections. `directory` is that of the importing file.
inline void resolve_imports(spec::TembraSpec& spec, const std::string& directory) {
  // Shared by the four sections, so a file that several of them import is read once.
  SourceFileLoader loader;
  const auto resolve = [&](const auto& strategy) {
    return ImportResolver(strategy, loader).resolveAll(strategy.readSection(spec), directory);
  };
  // Each result must go back to the place that its strategy reads.
  spec.capability.consumes = resolve(ConsumesImportStrategy());
  spec.capability.exposes = resolve(ExposesImportStrategy());
  spec.capability.aggregates = resolve(AggregatesImportStrategy());
  spec.binds = resolve(BindsImportStrategy());
}

}  // namespace tembra::engine
