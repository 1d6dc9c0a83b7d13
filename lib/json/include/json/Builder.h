#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "json/Tree.h"
#include "json/Value.h"

namespace json {

/// Makes the values of one tree, leaves first. Texts and names are copied; the values put into a
/// container are not, so they must come from this builder or from Value's own factories.
class Builder {
 public:
  Builder();
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  Value string(std::string_view text) { return keptString(keep(text)); }

  /// The missing value for no text.
  Value optionalString(std::optional<std::string_view> text) {
    return text ? string(*text) : Value();
  }

  /// An integer of any size from decimal digits without leading zeros, after an optional "-".
  Value integer(std::string_view digits);

  /// A number of JSON's syntax kept as it was written, for one that a double would change, such as
  /// 1e999 or 0.10000000000000000001: the writers give it back as it is. It is of kind BigInteger,
  /// and only fit to be copied and written.
  Value numberAsWritten(std::string_view literal) {
    return {Kind::BigInteger, {.characters = keep(literal).data()}, literal.size()};
  }

  Value array(std::span<const Value> elements);
  Value array(std::initializer_list<Value> elements) { return array(std::span(elements)); }

  /// A repeated name keeps its first position and takes its last value. A member whose value is
  /// missing is left out, which is how optional members are written.
  Value object(std::span<const Member> members) { return makeObject(members, true); }
  Value object(std::initializer_list<Member> members) { return object(std::span(members)); }

  /// Makes the tree keep alive the one owner of the texts that it borrows.
  void retain(std::shared_ptr<const void> owner);

  /// The same as `object` without copies, for names that are literals or belong to that owner.
  Value objectWithBorrowedNames(std::span<const Member> members) {
    return makeObject(members, false);
  }

  /// A copy of a value of any tree. Throws LimitError when it would lie deeper than kMaxNesting
  /// inside `depth` containers.
  Value copy(Value value, std::size_t depth = 0);

  /// The tree that owns `root`.
  Tree finish(Value root) const { return {arena_, root}; }

 private:
  friend class Assembler;

  static Value keptString(std::string_view text) {
    return {Kind::String, {.characters = text.data()}, text.size()};
  }
  std::string_view keep(std::string_view text);
  Value makeObject(std::span<const Member> members, bool copy_names);

  std::shared_ptr<Arena> arena_;
};

/// A tree of its own for a value of another one.
Tree copy_tree(Value value);

}  // namespace json
