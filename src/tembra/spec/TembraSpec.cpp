#include "tembra/spec/TembraSpec.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Readers.h"

namespace tembra::spec {
namespace {

json::Tree parse(std::string_view yaml, json::Tree (*reader)(std::string_view)) {
  try {
    return reader(yaml);
  } catch (const json::ParseError& failure) {
    throw errors::IoError(failure.what(), std::current_exception());
  }
}

InfoSpec read_info(const SpecNode& node) {
  return {
      .name = node["name"].text(),
      .label = node["label"].text(),
      .description = node["description"].text(),
      .version = node["version"].text(),
      .tags = node["tags"].texts(),
  };
}

// A section may stand at the top level, inside "capability", or in both places.
template <class Read>
auto read_section(const SpecNode& root, std::string_view name, Read read) {
  auto entries = root[name].list(read);
  std::ranges::move(root["capability"][name].list(read), std::back_inserter(entries));
  return entries;
}

}  // namespace

TembraSpec TembraSpec::read(std::string_view yaml, std::string_view directory,
                            UnknownMembers unknown) {
  const json::Tree tree = parse(yaml, json::read_yaml);
  const json::Tree written = parse(yaml, json::read_yaml_as_written);
  MemberLedger ledger;
  const SpecNode root(tree.root(), written.root(), directory,
                      unknown == UnknownMembers::Refuse ? &ledger : nullptr);
  if (!root.isPresent()) throw errors::IoError("The capability specification is empty");

  TembraSpec spec;
  spec.info = read_info(root["info"]);
  spec.capability.consumes = read_section(root, "consumes", ClientSpecDeserializer::read);
  spec.capability.exposes = read_section(root, "exposes", ServerSpecDeserializer::read);
  spec.capability.aggregates = read_section(root, "aggregates", AggregateSpecDeserializer::read);
  spec.binds = read_section(root, "binds", BindingSpecDeserializer::read);
  ledger.refuseUnknown();
  return spec;
}

TembraSpec TembraSpec::load(const std::string& path) {
  return read(io::read_utf8_file(path), std::filesystem::path(path).parent_path().string());
}

}  // namespace tembra::spec
