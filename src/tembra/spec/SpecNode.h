#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "json/Tree.h"

namespace tembra::spec {

/// The one of `known` that `name` is a slip for: a refusal shows a name that is not known only
/// then, since anything else may be a credential that lost its blank (`password=S3CRET`).
std::optional<std::string_view> meant_name(std::string_view name,
                                           const std::vector<std::string>& known);

/// The members that the readers asked for in each mapping of a document, so that a misspelt one
/// is refused instead of leaving its default in force.
class MemberLedger {
 public:
  void note(json::Value mapping, const std::string& place, std::string_view name);

  /// Throws IoError naming the first member of a noted mapping that no reader asked for.
  void refuseUnknown() const;

  /// Throws IoError naming a member of a noted mapping that no reader asked for, when it is a close
  /// spelling of one that was asked for and is not there. A reading that fails for want of a
  /// member calls it first, so that the slip is named instead of what it left out.
  void refuseMisspelt(json::Value mapping) const;

  /// Whether a reader asked the mapping for the member.
  bool wasAsked(json::Value mapping, std::string_view name) const;

 private:
  struct Mapping {
    json::Value value;
    std::string place;
    std::vector<std::string> asked;
  };

  std::vector<Mapping> mappings_;
  std::unordered_map<const json::Member*, std::size_t> positions_;
};

/// A place in a capability document while it is being read. A null member counts as absent, and a
/// value of the wrong shape is an IoError that names the place.
class SpecNode {
 public:
  /// The root of a document read twice: `typed`, and `written` with each scalar as the text it was
  /// written with. Paths are taken relative to `directory`. Without a ledger, nothing notes which
  /// members were read.
  SpecNode(json::Value typed, json::Value written, std::string_view directory, MemberLedger* ledger)
      : value_(typed), written_(written), directory_(directory), ledger_(ledger) {}

  bool isPresent() const { return !value_.isMissing() && !value_.isNull(); }
  /// Written as null, nothing (also when only comments follow), `{}` or an empty text.
  bool isEmpty() const;
  /// Such as "$.capability.exposes[0]".
  const std::string& place() const { return place_; }

  SpecNode operator[](std::string_view name) const;

  /// Any scalar, as written: YAML would read an unquoted password or version as a number.
  std::optional<std::string> text() const;
  /// A whole number as YAML's types read it, any other scalar as written: for a member that is a
  /// count or a text with a unit, such as a size.
  std::optional<std::string> numberOrText() const;
  std::string requiredText() const;
  std::vector<std::string> texts() const;
  std::optional<std::string> oneOf(std::initializer_list<std::string_view> choices) const;
  std::string requiredOneOf(std::initializer_list<std::string_view> choices) const;
  /// Already joined to the document's directory, so that it stays right in an imported copy.
  std::optional<std::string> path() const;
  std::optional<bool> flag() const;
  std::optional<int> integer(int minimum, int maximum) const;
  /// Any value, as it stands.
  json::Tree tree() const;
  /// The same with each scalar as the text it was written with.
  json::Tree writtenTree() const;
  json::Tree mapping() const;

  /// Takes these members as known without reading them: a kind that has no use for a member that
  /// its place has on other kinds ignores it, whatever it holds.
  void ignore(std::initializer_list<std::string_view> names) const;

  template <class Read>
  auto list(Read read) const {
    std::vector<std::invoke_result_t<Read, const SpecNode&>> items;
    for (const SpecNode& element : elements()) items.push_back(read(element));
    return items;
  }

  /// A list whose entries are told apart by their `name`.
  template <class Read>
  auto namedList(Read read) const {
    requireDistinctNames();
    return list(read);
  }

  /// Throws IoError naming the place. A member that is left out, or a mapping, first has a
  /// misspelt member of its mapping named.
  [[noreturn]] void fail(const std::string& problem) const;

 private:
  SpecNode child(json::Value value, json::Value written, std::string place) const;
  SpecNode member(std::string_view name) const;
  std::vector<SpecNode> elements() const;
  void requireMapping() const;
  void requireDistinctNames() const;

  json::Value value_;
  json::Value written_;
  std::string_view directory_;
  MemberLedger* ledger_;
  std::string place_ = "$";
  /// Of a member: the mapping that it was asked of.
  json::Value parent_;
};

}  // namespace tembra::spec
