/*
 * Gives checked access to a document held in two parallel trees, one with typed values and one
 * with the scalars as written, and reports faults by place. Readers step down with operator[] and
 * the list functions, then call a getter that checks the shape and throws through fail(). The
 * nodes of a document can share one MemberLedger, where operator[] and ignore() note the member
 * names asked for. fail() consults it to name a likely misspelling first, and refuseUnknown()
 * checks the noted mappings once reading is complete.
 */
#include "tembra/spec/SpecNode.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "errors/Errors.h"
#include "json/Builder.h"
#include "text/Unicode.h"

namespace tembra::spec {
namespace {

// Beyond it, a name is no slip of the hand.
constexpr std::size_t kMaxMisspeltName = 64;

// Optimal string alignment: a swap of two neighbours counts once.
std::size_t edit_distance(std::string_view from, std::string_view to) {
  // `cost[i][j]` is the distance between the first i characters of `from` and the first j of `to`;
  // the three choices below drop a character, add one, or keep or change one.
  std::vector<std::vector<std::size_t>> cost(from.size() + 1,
                                             std::vector<std::size_t>(to.size() + 1));
  for (std::size_t i = 0; i <= from.size(); ++i) cost[i][0] = i;
  for (std::size_t j = 0; j <= to.size(); ++j) cost[0][j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t change = from[i - 1] == to[j - 1] ? 0 : 1;
      cost[i][j] = std::min({cost[i - 1][j] + 1, cost[i][j - 1] + 1, cost[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        cost[i][j] = std::min(cost[i][j], cost[i - 2][j - 2] + 1);
      }
    }
  }
  return cost[from.size()][to.size()];
}

/// The one asked-for name that lies closest to `name`, if it is close enough to be meant.
std::optional<std::string_view> close_spelling(std::string_view name,
                                               const std::vector<std::string>& asked) {
  if (name.size() > kMaxMisspeltName) return std::nullopt;
  const std::size_t allowed = std::max<std::size_t>(1, name.size() / 4);
  std::optional<std::string_view> best;
  // Starting one above the limit keeps out anything farther: a name of 4 characters allows 1 edit,
  // one of 11 allows 2.
  std::size_t best_distance = allowed + 1;
  bool tied = false;
  for (const std::string& candidate : asked) {
    const std::size_t distance = edit_distance(text::to_lower(name), text::to_lower(candidate));
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
      tied = false;
    } else if (distance == best_distance) {
      // Two equally close names leave the meaning open: `nome` is one edit from both `name` and
      // `node`, so neither is suggested. A name listed twice in `asked` would tie with itself.
      tied = true;
    }
  }
  return tied ? std::nullopt : best;
}

// Only these make a member's name: what holds anything else, such as `password=S3CRET` or a name
// with a no-break space, may be a credential that lost its blank.
bool is_name_character(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9') || character == '_' || character == '-';
}

bool is_name(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, is_name_character);
}

// `token:s3cr3t` is a credential without the blank after its colon: a message shows a value only up
// to the first character that no name has, and the colon too.
std::string shown(std::string_view text) {
  const auto cut = std::ranges::find_if_not(text, is_name_character);
  if (cut == text.end()) return std::string(text);
  const auto kept = cut - text.begin() + (*cut == ':' ? 1 : 0);
  return std::string(text.substr(0, kept)) + "...";
}

std::string unknown_member(const std::string& place, std::string_view name,
                           const std::vector<std::string>& asked) {
  const std::string_view before_colon = name.substr(0, name.find(':'));
  if (before_colon.size() < name.size()) {
    // `type:string` is matched by `type` alone, and the message leaves out what follows the colon.
    if (meant_name(before_colon, asked)) {
      return place + "." + std::string(before_colon) +
             ":... is not a known member; is a blank missing after the colon?";
    }
  } else if (const auto meant = meant_name(name, asked)) {
    return place + "." + std::string(name) + " is not a known member; did you mean " +
           std::string(*meant) + "?";
  }
  return place + " has a member that is not known";
}

bool is_absent(json::Value value) { return value.isMissing() || value.isNull(); }

}  // namespace

std::optional<std::string_view> meant_name(std::string_view name,
                                           const std::vector<std::string>& known) {
  return is_name(name) ? close_spelling(name, known) : std::nullopt;
}

void MemberLedger::note(json::Value mapping, const std::string& place, std::string_view name) {
  if (mapping.size() == 0) return;
  // A mapping is recognised by the address of its first member, so its tree must stay in place
  // while the ledger is used. An empty one has no such address and nothing to refuse.
  const auto [position, added] = positions_.try_emplace(mapping.members().data(), mappings_.size());
  if (added) mappings_.push_back({mapping, place, {}});
  auto& asked = mappings_[position->second].asked;
  if (std::ranges::find(asked, name) == asked.end()) asked.emplace_back(name);
}

// Call it after all reading is done, as a member not yet asked for counts as unknown. Mappings
// that were never noted are not looked into.
void MemberLedger::refuseUnknown() const {
  for (const Mapping& mapping : mappings_) {
    for (const json::Member& member : mapping.value.members()) {
      if (std::ranges::find(mapping.asked, member.name) != mapping.asked.end()) continue;
      throw errors::IoError(unknown_member(mapping.place, member.name, mapping.asked));
    }
  }
}

void MemberLedger::refuseMisspelt(json::Value mapping) const {
  if (mapping.size() == 0) return;
  const auto position = positions_.find(mapping.members().data());
  if (position == positions_.end()) return;
  const Mapping& noted = mappings_[position->second];
  for (const json::Member& member : mapping.members()) {
    if (std::ranges::find(noted.asked, member.name) != noted.asked.end()) continue;
    const auto meant = close_spelling(member.name, noted.asked);
    // If the right spelling is present as well, the odd member did not cause the failure and is
    // passed over here.
    if (meant && is_absent(mapping[*meant])) {
      throw errors::IoError(unknown_member(noted.place, member.name, noted.asked));
    }
  }
}

bool MemberLedger::wasAsked(json::Value mapping, std::string_view name) const {
  if (mapping.size() == 0) return false;
  const auto position = positions_.find(mapping.members().data());
  return position != positions_.end() &&
         std::ranges::find(mappings_[position->second].asked, name) !=
             mappings_[position->second].asked.end();
}

SpecNode SpecNode::operator[](std::string_view name) const {
  requireMapping();
  // The name is noted even when the member is missing; otherwise refuseMisspelt() could not tell
  // what a slip was meant to be.
  if (ledger_ && value_.isObject()) ledger_->note(value_, place_, name);
  return member(name);
}

SpecNode SpecNode::member(std::string_view name) const {
  SpecNode node = child(value_[name], written_[name], place_ + "." + std::string(name));
  // fail() looks for a misspelling in this mapping when the member is absent.
  node.parent_ = value_;
  return node;
}

// An empty list does not count as empty.
bool SpecNode::isEmpty() const {
  if (value_.isObject()) return value_.size() == 0;
  return value_.isNull() || (value_.isString() && value_.asString().empty());
}

std::optional<std::string> SpecNode::text() const {
  if (!isPresent()) return std::nullopt;
  // The typed value decides the shape and the written one gives the text, so `0123` stays `0123`.
  if (value_.isArray() || value_.isObject()) fail("must be a text");
  return written_.text();
}

std::optional<std::string> SpecNode::numberOrText() const {
  // 2.0 and 1e3 are whole; 1.5 would lose its half.
  const bool is_fraction =
      value_.kind() == json::Kind::Double &&
      !(std::isfinite(value_.asDouble()) && value_.asDouble() == std::floor(value_.asDouble()));
  // Infinity and NaN end up here too, since isfinite() rules them out as whole.
  if (is_fraction) fail("must be a whole number, not " + written_.text());
  if (value_.isNumber()) return value_.text();
  return text();
}

std::string SpecNode::requiredText() const {
  auto value = text();
  // An empty text is refused like an absent one, which also goes for oneOf() when its member is
  // present but empty.
  if (!value || value->empty()) fail("is required");
  return std::move(*value);
}

std::vector<std::string> SpecNode::texts() const {
  return list([](const SpecNode& element) { return element.requiredText(); });
}

std::optional<std::string> SpecNode::oneOf(std::initializer_list<std::string_view> choices) const {
  if (!isPresent()) return std::nullopt;
  return requiredOneOf(choices);
}

std::string SpecNode::requiredOneOf(std::initializer_list<std::string_view> choices) const {
  std::string value = requiredText();
  if (std::ranges::find(choices, value) == choices.end()) {
    fail("must be one of " + text::join(choices, ", ") + ", not '" + shown(value) + "'");
  }
  return value;
}

std::optional<std::string> SpecNode::path() const {
  if (!isPresent()) return std::nullopt;
  // An absolute path replaces the directory: on POSIX, `specs` with `a.yaml` gives `specs/a.yaml`,
  // with `/a.yaml` just `/a.yaml`.
  return (std::filesystem::path(directory_) / requiredText()).string();
}

std::optional<bool> SpecNode::flag() const {
  if (!isPresent()) return std::nullopt;
  if (!value_.isBoolean()) fail("must be true or false");
  return value_.asBoolean();
}

std::optional<int> SpecNode::integer(int minimum, int maximum) const {
  if (!isPresent()) return std::nullopt;
  const auto number = value_.asInteger();
  // The kind is checked as well as the range, so 2.0 and a quoted "5" are refused. Both bounds are
  // ints, so the cast below loses nothing.
  if (value_.kind() != json::Kind::Integer || number < minimum || number > maximum) {
    fail("must be a whole number from " + std::to_string(minimum) + " to " +
         std::to_string(maximum));
  }
  return static_cast<int>(number);
}

json::Tree SpecNode::tree() const { return isPresent() ? json::copy_tree(value_) : json::Tree(); }

json::Tree SpecNode::writtenTree() const {
  return isPresent() ? json::copy_tree(written_) : json::Tree();
}

// An absent mapping is no error and gives a default-constructed tree.
json::Tree SpecNode::mapping() const {
  requireMapping();
  return tree();
}

void SpecNode::ignore(std::initializer_list<std::string_view> names) const {
  requireMapping();
  if (!ledger_ || !value_.isObject()) return;
  // refuseUnknown() then accepts them, and they join the spellings that a misspelt member is
  // compared with.
  for (const std::string_view name : names) ledger_->note(value_, place_, name);
}

void SpecNode::fail(const std::string& problem) const {
  // With `nmae: x` and a required `name`, the error is `$.nmae is not a known member; did you mean
  // name?` and not `$.name is required`.
  if (ledger_ && !isPresent()) ledger_->refuseMisspelt(parent_);
  if (ledger_ && value_.isObject()) ledger_->refuseMisspelt(value_);
  throw errors::IoError(place_ + " " + problem);
}

SpecNode SpecNode::child(json::Value value, json::Value written, std::string place) const {
  SpecNode node(value, written, directory_, ledger_);
  node.place_ = std::move(place);
  return node;
}

std::vector<SpecNode> SpecNode::elements() const {
  if (isPresent() && !value_.isArray()) fail("must be a list");
  const auto typed = value_.elements();
  const auto written = written_.elements();
  std::vector<SpecNode> nodes;
  // One index serves both trees, so the two readings must hold lists of the same length.
  for (std::size_t index = 0; index < typed.size(); ++index) {
    nodes.push_back(
        child(typed[index], written[index], place_ + "[" + std::to_string(index) + "]"));
  }
  return nodes;
}

void SpecNode::requireMapping() const {
  if (isPresent() && !value_.isObject()) fail("must be a mapping");
}

void SpecNode::requireDistinctNames() const {
  std::set<std::string> seen;
  for (const SpecNode& element : elements()) {
    const auto name = element["name"].text();
    // Entries without a name are not compared, so several may stand in one list.
    if (name && !seen.insert(*name).second) fail("has two entries named '" + *name + "'");
  }
}

}  // namespace tembra::spec
