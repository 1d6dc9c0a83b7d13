/*
 * Offers two ways to read YAML: as a tree or as a stream of tokens. Both pull events from a
 * YamlParser. read_tree() feeds them to an Assembler until the first root value is complete, and
 * remembers anchored collections by number so that an alias can reuse the built value. scan_yaml()
 * goes on through all documents until the handler declines.
 */
#include <unordered_map>

#include "Assembler.h"
#include "YamlParser.h"
#include "YamlScalars.h"
#include "json/Readers.h"
#include "json/Tokens.h"

namespace json {

namespace {

template <bool kAsWritten>
Value scalar_value(const YamlScalar& scalar, Builder& builder) {
  const Value value = resolve_scalar(scalar, builder);
  if constexpr (kAsWritten) {
    // Numbers and booleans keep their spelling, so 0x1F becomes the string "0x1F", while null
    // stays null.
    if (!value.isNull() && !value.isString()) return builder.string(scalar.text);
  }
  return value;
}

template <bool kAsWritten>
Tree read_tree(std::string_view text) {
  YamlParser parser(text);
  Assembler assembler;
  std::unordered_map<std::size_t, Value> anchored;
  while (!assembler.isComplete()) {
    const auto event = parser.next();
    if (!event) return {};
    switch (event->kind) {
      case TokenKind::StartObject: assembler.startObject(); break;
      case TokenKind::StartArray: assembler.startArray(); break;
      case TokenKind::Name: assembler.name(event->scalar.text); break;
      case TokenKind::Scalar:
        assembler.add(event->collection
                          ? anchored.at(*event->collection)
                          : scalar_value<kAsWritten>(event->scalar, assembler.builder()));
        break;
      case TokenKind::EndObject:
      case TokenKind::EndArray: {
        const Value collection = assembler.end();
        if (event->collection) anchored[*event->collection] = collection;
      }
    }
  }
  // Checked before the tree is handed out, so that stray content after the root fails the read.
  parser.finishDocument();
  return assembler.finish();
}

}  // namespace

Tree read_yaml(std::string_view text) { return read_tree<false>(text); }

Tree read_yaml_as_written(std::string_view text) { return read_tree<true>(text); }

void scan_yaml(std::string_view text, TokenHandler& handler) {
  YamlParser parser(text);
  while (const auto event = parser.next()) {
    const Token token{event->kind, event->scalar.text, parser.offset(),
                      is_typed_by_text(event->scalar)};
    if (!handler.onToken(token)) return;
  }
}

}  // namespace json
