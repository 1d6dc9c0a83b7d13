#pragma once

#include <string_view>

#include "json/Value.h"

namespace jsonstructure {

/// What decides which keywords suit a type and how its instances are walked. One bit each.
enum Family : unsigned {
  kAny = 1 << 0,
  kString = 1 << 1,
  kNumber = 1 << 2,
  kStringNumber = 1 << 3,  ///< Carried in a string, since a JSON number might lose digits.
  kBinary = 1 << 4,
  kOtherPrimitive = 1 << 5,
  kObject = 1 << 6,
  kMap = 1 << 7,
  kArray = 1 << 8,
  kSet = 1 << 9,
  kTuple = 1 << 10,
  kChoice = 1 << 11,
  kReference = 1 << 12,
  kUnion = 1 << 13,
  kUntyped = 1 << 14,  ///< Each keyword applies to the kind of value that it is about.
};

using Families = unsigned;

inline constexpr Families kPrimitive =
    kString | kNumber | kStringNumber | kBinary | kOtherPrimitive;
inline constexpr Families kCompound = kObject | kMap | kArray | kSet | kTuple | kChoice;
inline constexpr Families kEveryFamily = ~0U;

struct Type {
  std::string_view name;
  Family family;
  /// The code of what is wrong with the value, its content apart; null when nothing is.
  const char* (*fault)(json::Value value);
  /// What the name does not tell the reader of a message.
  std::string_view hint{};
};

/// Null for an unknown name.
const Type* find_type(std::string_view name);

/// What a schema has in place of a named type.
extern const Type kReferenceType;
extern const Type kUnionType;
extern const Type kNoType;

}  // namespace jsonstructure
