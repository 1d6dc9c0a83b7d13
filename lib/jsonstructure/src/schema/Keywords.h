#pragma once

#include <string_view>

#include "json/Value.h"
#include "values/Types.h"

namespace jsonstructure {

enum class Extension { Core, Validation, Composition };

/// What a keyword asks of an instance.
enum class Check {
  Nothing,
  Const,
  Enum,
  Minimum,
  Maximum,
  ExclusiveMinimum,
  ExclusiveMaximum,
  MultipleOf,
  MinLength,
  MaxLength,
  Pattern,
  Format,
  MinItems,
  MaxItems,
  UniqueItems,
  Contains,
  MinMembers,
  MaxMembers,
  DependentRequired,
  PatternProperties,
  PatternKeys,
  MemberNames,
  Has,
  AllOf,
  AnyOf,
  OneOf,
  Not,
  If,
};

/// What a keyword's value has to be.
enum class Operand {
  Anything,
  Boolean,
  Count,
  Number,
  String,
  Pattern,
  Values,
  Dependencies,
  Schema,
  Schemas,
  SchemasByPattern,
};

/// A keyword that constrains a type, as opposed to those that give it its shape.
struct Keyword {
  std::string_view name;
  Extension extension;
  Families suits;
  Operand operand;
  Check check;
  /// Of an instance that fails the check.
  std::string_view code{};
  /// The keyword whose value this one's must not exceed.
  std::string_view upperBound{};
};

/// Null for any other name.
const Keyword* find_keyword(std::string_view name);

/// Whether the schema has a keyword that can stand in for "type".
bool is_composed(json::Value schema);

/// The name by which "$uses" enables it.
std::string_view name_of(Extension extension);

/// Whether the document, by "$uses" or by its meta-schema, enables the extension.
bool enables(json::Value document, Extension extension);

}  // namespace jsonstructure
