/*
 * Finds the first name that occurs twice in one object of a token stream, and keeps it with both
 * offsets and the path to that object. follow() mirrors the nesting on a stack of levels, where an
 * object tracks its names and an array counts its elements. After a find it returns false and
 * ignores further tokens.
 */
#include "json/RepeatedNames.h"

namespace json {

bool RepeatedNames::follow(const Token& token) {
  if (found_) return false;
  switch (token.kind) {
    case TokenKind::StartObject: enter(true); break;
    case TokenKind::StartArray: enter(false); break;
    case TokenKind::EndObject:
    case TokenKind::EndArray: --depth_; break;
    case TokenKind::Scalar:
      if (depth_ > 0 && !levels_[depth_ - 1].isObject) ++levels_[depth_ - 1].current;
      break;
    case TokenKind::Name: record(token); break;
  }
  return !found_;
}

void RepeatedNames::enter(bool is_object) {
  if (depth_ > 0 && !levels_[depth_ - 1].isObject) ++levels_[depth_ - 1].current;
  // Levels stay allocated when depth_ falls, so whatever an earlier collection left in this one is
  // cleared below.
  if (++depth_ > levels_.size()) levels_.emplace_back();
  Level& level = levels_[depth_ - 1];
  level.isObject = is_object;
  level.names.clear();
  level.offsets.clear();
  level.current = 0;
}

void RepeatedNames::record(const Token& token) {
  if (depth_ == 0) return;
  Level& level = levels_[depth_ - 1];
  const auto [number, is_new] = level.names.insert(token.name);
  level.current = number;
  if (is_new) {
    level.offsets.push_back(token.offset);
    return;
  }
  RepeatedName repeated;
  repeated.name = token.name;
  repeated.first = level.offsets[number];
  repeated.second = token.offset;
  for (std::size_t at = 0; at + 1 < depth_; ++at) {
    const Level& outer = levels_[at];
    if (outer.isObject) {
      repeated.path.emplace_back(std::string(outer.names[outer.current]));
    } else {
      // The count is one ahead of the index: inside the third element current is 3 and the path
      // gets 2.
      repeated.path.emplace_back(outer.current - 1);
    }
  }
  found_ = std::move(repeated);
}

}  // namespace json
