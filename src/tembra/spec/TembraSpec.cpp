#include "tembra/spec/TembraSpec.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Readers.h"
#include "json/RepeatedNames.h"
#include "text/Utf8.h"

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

TembraSpec read_members(const SpecNode& root) {
  TembraSpec spec;
  spec.info = read_info(root["info"]);
  spec.capability.consumes = read_section(root, "consumes", ClientSpecDeserializer::read);
  spec.capability.exposes = read_section(root, "exposes", ServerSpecDeserializer::read);
  spec.capability.aggregates = read_section(root, "aggregates", AggregateSpecDeserializer::read);
  spec.binds = read_section(root, "binds", BindingSpecDeserializer::read);
  return spec;
}

/// Follows the document that the reader read, which is the first of the text.
class FirstDocument final : public json::TokenHandler {
 public:
  json::RepeatedNames repeats;

 private:
  bool onToken(const json::Token& token) override {
    const bool is_start =
        token.kind == json::TokenKind::StartObject || token.kind == json::TokenKind::StartArray;
    const bool is_end =
        token.kind == json::TokenKind::EndObject || token.kind == json::TokenKind::EndArray;
    depth_ += is_start ? 1 : 0;
    depth_ -= is_end ? 1 : 0;
    return repeats.follow(token) && depth_ > 0;
  }

  std::size_t depth_ = 0;
};

// Such as "line 3, column 5", counted in characters from 1.
std::string position_of(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const std::size_t line_start = before.rfind('\n') + 1;
  const auto column = std::ranges::count_if(before.substr(line_start),
                                            [](char c) { return !text::is_continuation_byte(c); });
  return "line " + std::to_string(std::ranges::count(before, '\n') + 1) + ", column " +
         std::to_string(column + 1);
}

// The later value of a repeated key would win without a word, and `authentication:` given again
// empty would leave a server open. A key is named only when a reader asks for it there, since
// any other may be a credential that lost its blank.
void refuse_repeated_keys(std::string_view yaml, const json::Tree& tree, const json::Tree& written,
                          std::string_view directory) {
  FirstDocument document;
  try {
    json::scan_yaml(yaml, document);
  } catch (const json::ParseError&) {
    // What follows the document, which the reader left alone.
  }
  const auto& repeated = document.repeats.found();
  if (!repeated) return;

  MemberLedger ledger;
  try {
    read_members(SpecNode(tree.root(), written.root(), directory, &ledger));
  } catch (const errors::IoError&) {
    // Reading stops at its first fault; the members that it asked for until then are known.
  }
  std::string place = "$";
  json::Value mapping = tree.root();
  bool is_known = true;
  for (const auto& step : repeated->path) {
    if (const auto* index = std::get_if<std::size_t>(&step)) {
      place.append("[").append(std::to_string(*index)).append("]");
      mapping = mapping.elements()[*index];
      continue;
    }
    const std::string& name = std::get<std::string>(step);
    is_known = ledger.wasAsked(mapping, name);
    if (!is_known) break;
    place.append(".").append(name);
    mapping = mapping[name];
  }
  const std::string what = is_known && ledger.wasAsked(mapping, repeated->name)
                               ? place + "." + repeated->name + " is given twice"
                               : place + " has a member that is given twice";
  throw errors::IoError(what + ": at " + position_of(yaml, repeated->first) + " and at " +
                        position_of(yaml, repeated->second));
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
  refuse_repeated_keys(yaml, tree, written, directory);
  TembraSpec spec = read_members(root);
  ledger.refuseUnknown();
  return spec;
}

TembraSpec TembraSpec::load(const std::string& path) {
  return read(io::read_utf8_file(path), std::filesystem::path(path).parent_path().string());
}

}  // namespace tembra::spec
