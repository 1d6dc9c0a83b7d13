/*
 * Holds the table of constraint keywords and answers questions about it and about the extensions
 * that enable them. Each row ties a keyword to its extension, the type families it applies to, the
 * kind of operand it takes and the check it leads to; some rows add an error code, and lower
 * bounds also name their upper bound. is_composed() reads the table, so a new composition keyword
 * with a check of its own is recognised without further changes. enables() looks only at the
 * header of a document.
 */
#include "schema/Keywords.h"

#include <algorithm>

namespace jsonstructure {
namespace {

using enum Extension;

// Numeric bounds apply to both families, so numbers carried as strings are covered by the same
// rows as plain ones.
constexpr Families kNumeric = kNumber | kStringNumber;
constexpr Families kList = kArray | kSet;

// clang-format off
constexpr Keyword kKeywords[] = {
    {"const", Core, kPrimitive, Operand::Anything, Check::Const, "INSTANCE_CONST_MISMATCH"},
    {"enum", Core, kPrimitive, Operand::Values, Check::Enum, "INSTANCE_ENUM_MISMATCH"},
    {"maxLength", Core, kString, Operand::Count, Check::MaxLength, "INSTANCE_STRING_MAX_LENGTH"},

    {"minimum", Validation, kNumeric, Operand::Number, Check::Minimum,
     "INSTANCE_NUMBER_MINIMUM", "maximum"},
    {"maximum", Validation, kNumeric, Operand::Number, Check::Maximum,
     "INSTANCE_NUMBER_MAXIMUM"},
    {"exclusiveMinimum", Validation, kNumeric, Operand::Number, Check::ExclusiveMinimum,
     "INSTANCE_NUMBER_EXCLUSIVE_MINIMUM", "exclusiveMaximum"},
    {"exclusiveMaximum", Validation, kNumeric, Operand::Number, Check::ExclusiveMaximum,
     "INSTANCE_NUMBER_EXCLUSIVE_MAXIMUM"},
    {"multipleOf", Validation, kNumeric, Operand::Number, Check::MultipleOf,
     "INSTANCE_NUMBER_MULTIPLE_OF"},

    {"minLength", Validation, kString, Operand::Count, Check::MinLength,
     "INSTANCE_STRING_MIN_LENGTH", "maxLength"},
    {"pattern", Validation, kString, Operand::Pattern, Check::Pattern,
     "INSTANCE_STRING_PATTERN_MISMATCH"},
    {"format", Validation, kString, Operand::String, Check::Format},
    {"contentEncoding", Validation, kString | kBinary, Operand::String, Check::Nothing},
    {"contentMediaType", Validation, kString | kBinary, Operand::String, Check::Nothing},

    {"minItems", Validation, kList, Operand::Count, Check::MinItems,
     "INSTANCE_MIN_ITEMS", "maxItems"},
    {"maxItems", Validation, kList, Operand::Count, Check::MaxItems, "INSTANCE_MAX_ITEMS"},
    {"uniqueItems", Validation, kList, Operand::Boolean, Check::UniqueItems},
    {"contains", Validation, kList, Operand::Schema, Check::Contains},
    {"minContains", Validation, kList, Operand::Count, Check::Nothing, {}, "maxContains"},
    {"maxContains", Validation, kList, Operand::Count, Check::Nothing},

    {"minProperties", Validation, kObject, Operand::Count, Check::MinMembers,
     "INSTANCE_MIN_PROPERTIES", "maxProperties"},
    {"maxProperties", Validation, kObject, Operand::Count, Check::MaxMembers,
     "INSTANCE_MAX_PROPERTIES"},
    {"dependentRequired", Validation, kObject, Operand::Dependencies, Check::DependentRequired,
     "INSTANCE_DEPENDENT_REQUIRED"},
    {"patternProperties", Validation, kObject, Operand::SchemasByPattern, Check::PatternProperties},
    {"propertyNames", Validation, kObject, Operand::Schema, Check::MemberNames,
     "INSTANCE_MAP_KEY_INVALID"},
    {"minEntries", Validation, kMap, Operand::Count, Check::MinMembers,
     "INSTANCE_MAP_MIN_ENTRIES", "maxEntries"},
    {"maxEntries", Validation, kMap, Operand::Count, Check::MaxMembers,
     "INSTANCE_MAP_MAX_ENTRIES"},
    {"patternKeys", Validation, kMap, Operand::SchemasByPattern, Check::PatternKeys},
    {"keyNames", Validation, kMap, Operand::Schema, Check::MemberNames, "INSTANCE_MAP_KEY_INVALID"},
    {"has", Validation, kObject | kMap, Operand::Schema, Check::Has, "INSTANCE_MIN_CONTAINS"},
    {"default", Validation, kEveryFamily, Operand::Anything, Check::Nothing},

    {"allOf", Composition, kEveryFamily, Operand::Schemas, Check::AllOf},
    {"anyOf", Composition, kEveryFamily, Operand::Schemas, Check::AnyOf,
     "INSTANCE_ANY_OF_NONE_MATCHED"},
    {"oneOf", Composition, kEveryFamily, Operand::Schemas, Check::OneOf,
     "INSTANCE_ONE_OF_INVALID_COUNT"},
    {"not", Composition, kEveryFamily, Operand::Schema, Check::Not, "INSTANCE_NOT_MATCHED"},
    {"if", Composition, kEveryFamily, Operand::Schema, Check::If},
    {"then", Composition, kEveryFamily, Operand::Anything, Check::Nothing},
    {"else", Composition, kEveryFamily, Operand::Anything, Check::Nothing},
};
// clang-format on

}  // namespace

// Gives null for a name that is not in the table, such as "type" or "properties", so callers must
// test the result. The pointer leads into a constant table and stays valid throughout.
const Keyword* find_keyword(std::string_view name) {
  const Keyword* found = std::ranges::find(kKeywords, name, &Keyword::name);
  return found != std::end(kKeywords) ? found : nullptr;
}

bool is_composed(json::Value schema) {
  // Takes the keywords from the table instead of naming them. Rows with Check::Nothing do not
  // count: {"if": ...} is composed, but {"then": ...} alone is not. Presence is enough, whatever
  // the value, and whether the extension is enabled is left to the caller.
  return std::ranges::any_of(kKeywords, [&](const Keyword& keyword) {
    return keyword.extension == Composition && keyword.check != Check::Nothing &&
           !schema[keyword.name].isMissing();
  });
}

std::string_view name_of(Extension extension) {
  // Any extension other than Validation gets the composition name, Core included, so this is of
  // use only for the two optional ones.
  return extension == Validation ? "JSONStructureValidation"
                                 : "JSONStructureConditionalComposition";
}

bool enables(json::Value document, Extension extension) {
  // A '$schema' containing this segment enables both extensions, whichever one is asked about, and
  // '$uses' is then not consulted.
  if (document["$schema"].asString().find("/meta/validation/") != std::string_view::npos) {
    return true;
  }
  const std::string_view draft_name =
      extension == Validation ? "JSONSchemaValidation" : "JSONSchemaConditionalComposition";
  // Either of two names enables an extension. With '$uses' set to ["JSONStructureValidation"],
  // Validation is on and Composition stays off unless '$schema' enables both. Unknown names are
  // passed over without a report.
  return std::ranges::any_of(document["$uses"].elements(), [&](json::Value name) {
    return name.asString() == name_of(extension) || name.asString() == draft_name;
  });
}

}  // namespace jsonstructure
