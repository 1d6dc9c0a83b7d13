/*
 * Tells the import resolver where a section's entries lie and how to handle one of them. The base
 * does the work on entries, and each derived struct adds only the section's list and its name for
 * error messages. toDirective, deepCopy and setNamespace need an entry that is not null, while
 * isImport and getNamespace cope with an absent one.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "errors/Errors.h"
#include "tembra/engine/imports/ImportDirective.h"
#include "tembra/engine/imports/SourceFileLoader.h"

namespace tembra::engine {

/// Adapts the resolver to one section. All entries write their namespace and their import alike,
/// so the sections differ only in their name and their place.
template <class T>
class ImportStrategy {
 public:
  using Entry = std::shared_ptr<T>;

  virtual ~ImportStrategy() = default;

  // Copies through clone() where T has it, and with the copy constructor otherwise; a derived
  // object without clone() would be cut down to T.
  Entry deepCopy(const Entry& item, const SourceFileLoader& loader) const {
    return loader.deepCopy(*item);
  }

  const std::string& getNamespace(const Entry& item) const {
    if (!item) throw errors::InvalidArgumentError("An entry of " + sectionName() + " is absent");
    return item->namespaceName;
  }

  // False for an absent entry, which getNamespace then reports.
  bool isImport(const Entry& item) const { return item && item->isImport(); }

  // Gives a reference into `spec`, not a copy, so the spec must outlive its use.
  virtual const std::vector<Entry>& readSection(const spec::TembraSpec& spec) const = 0;
  virtual std::string sectionName() const = 0;

  // Changes the object that all holders of the pointer share; the resolver therefore calls it on
  // fresh copies only.
  void setNamespace(const Entry& item, std::string name) const {
    item->namespaceName = std::move(name);
  }

  ImportDirective toDirective(const Entry& item) const {
    return {item->from, item->importNamespace, item->alias, item->description};
  }
};

struct AggregatesImportStrategy : ImportStrategy<spec::AggregateSpec> {
  const std::vector<Entry>& readSection(const spec::TembraSpec& spec) const override {
    return spec.capability.aggregates;
  }
  std::string sectionName() const override { return "aggregates"; }
};

struct BindsImportStrategy : ImportStrategy<spec::BindingSpec> {
  const std::vector<Entry>& readSection(const spec::TembraSpec& spec) const override {
    return spec.binds;
  }
  std::string sectionName() const override { return "binds"; }
};

struct ConsumesImportStrategy : ImportStrategy<spec::ClientSpec> {
  const std::vector<Entry>& readSection(const spec::TembraSpec& spec) const override {
    return spec.capability.consumes;
  }
  std::string sectionName() const override { return "consumes"; }
};

struct ExposesImportStrategy : ImportStrategy<spec::ServerSpec> {
  const std::vector<Entry>& readSection(const spec::TembraSpec& spec) const override {
    return spec.capability.exposes;
  }
  std::string sectionName() const override { return "exposes"; }
};

}  // namespace tembra::engine
