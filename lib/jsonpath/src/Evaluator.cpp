/*
 * Runs a compiled query by depth-first recursion: each walk applies the first segment's selectors
 * to a value and hands the chosen children to another walk with the remaining segments, until none
 * are left and a sink gets the value. Filters come back into the same machinery, as a condition
 * may hold queries of its own, which start a new walk or, if singular, a plain loop. A false from
 * the sink travels back through the callbacks and ends that walk early. The budget and the two
 * caches belong to one run over one document, so an Evaluator is not reused.
 */
#include "Evaluator.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "Budget.h"
#include "IRegexp.h"
#include "json/Compare.h"
#include "text/Utf8.h"

namespace jsonpath {
namespace {

using json::Value;
using Segments = std::span<const Segment>;

/// A negative index counts from the end.
std::int64_t position_in(std::span<const Value> elements, std::int64_t index) {
  // With 3 elements, -1 becomes 2, but -5 becomes -2 and stays out of range, so callers must still
  // check or clamp.
  return index < 0 ? index + std::ssize(elements) : index;
}

Value element_at(std::span<const Value> elements, std::int64_t position) {
  return position >= 0 && position < std::ssize(elements) ? elements[position] : Value();
}

// An out-of-range negative position wraps to a huge index here; the child is then missing, and
// walk drops it before anyone reads the location.
Location element_of(const Location& parent, std::int64_t position) {
  return {&parent, static_cast<std::size_t>(position)};
}

// The empty braces leave the index absent, which is how Location tells a member from an element.
Location member_of(const Location& parent, std::string_view name) { return {&parent, {}, name}; }

// Mixed kinds, and kinds other than numbers and strings, have no order: the answer is false both
// ways round.
bool is_less(Value left, Value right) {
  if (left.isNumber() && right.isNumber()) return json::compare_numbers(left, right) < 0;
  return left.isString() && right.isString() && left.asString() < right.asString();
}

/// Ends, with false, when `visit` returns false.
bool all_children(Value value, const Location& location, const auto& visit) {
  const auto elements = value.elements();
  for (std::int64_t position = 0; position < std::ssize(elements); ++position) {
    if (!visit(elements[position], element_of(location, position))) return false;
  }
  for (const json::Member& member : value.members()) {
    if (!visit(member.value, member_of(location, member.name))) return false;
  }
  return true;
}

/// All that a filter can ask about the nodes of a query.
struct Nodes {
  std::int64_t count = 0;
  Value last;
};

/// One run of a query over a document. The missing value stands for the standard's "Nothing".
class Evaluator {
 public:
  Evaluator(const Program& program, Value root) : root_(root), budget_(program.text, root) {}

  void run(const Path& path, const Query::Visitor& visit) {
    walk(path.segments, root_, Location(), [&](Value value, const Location& location) {
      // Counted before the visit, so that a result over the limit throws instead of reaching the
      // visitor.
      budget_.countResult();
      visit(value, location);
      return true;
    });
  }

 private:
  /// Hands `sink` what the segments select below the value, until it returns false.
  bool walk(Segments segments, Value value, const Location& location, const auto& sink) {
    // This comes before the check for children, since a selected value may well be a scalar or an
    // empty array.
    if (segments.empty()) return sink(value, location);
    if (value.size() == 0) return true;

    const Budget::Level level(budget_);
    const auto next = [&](Value child, const Location& child_location) -> bool {
      budget_.spend(1);
      // A missing child gives true, not false: it selects nothing, but the selectors after it must
      // still run. Overlapping selectors are not merged, so [0,0] yields the first element twice.
      return child.isMissing() || walk(segments.subspan(1), child, child_location, sink);
    };
    for (const Selector& selector : segments.front().selectors) {
      const auto apply = [&](const auto& kind) { return select(kind, value, location, next); };
      if (!std::visit(apply, selector)) return false;
    }
    if (!segments.front().isDescendant) return true;

    budget_.spend(value.size());
    // The children get the same segments, not the rest, so the descendant segment applies again at
    // each depth. The value's own matches came first: on {"a":{"a":1}}, $..a gives the inner
    // object and then 1.
    return all_children(value, location, [&](Value child, const Location& child_location) -> bool {
      return child.size() == 0 || walk(segments, child, child_location, sink);
    });
  }

  bool select(const Name& name, Value value, const Location& location, const auto& next) {
    return next(value[name.text], member_of(location, name.text));
  }

  bool select(Index index, Value value, const Location& location, const auto& next) {
    const std::int64_t position = position_in(value.elements(), index.position);
    return next(element_at(value.elements(), position), element_of(location, position));
  }

  bool select(Wildcard, Value value, const Location& location, const auto& next) {
    return all_children(value, location, next);
  }

  bool select(const Slice& slice, Value value, const Location& location, const auto& next) {
    // A zero step selects nothing; without this check the loop below would not advance.
    if (slice.step == 0) return true;
    const auto elements = value.elements();
    const bool is_forward = slice.step > 0;
    // The end is exclusive, so it needs room for one position beyond the last one visited: n when
    // going forward, -1 when going back. With 5 elements, [1:10:3] clamps its end to 5 and visits
    // 1 and 4.
    const std::int64_t lowest = is_forward ? 0 : -1;
    const std::int64_t highest = lowest + std::ssize(elements);
    const auto bound = [&](std::optional<std::int64_t> index, std::int64_t otherwise) {
      // An omitted bound skips position_in on purpose: the default end of -1 in a backward slice
      // means before the first element, not the last one. With 5 elements, [::-2] runs from 4 down
      // to -1 and visits 4, 2 and 0.
      return index ? std::clamp(position_in(elements, *index), lowest, highest) : otherwise;
    };
    const std::int64_t start = bound(slice.start, is_forward ? lowest : highest);
    const std::int64_t end = bound(slice.end, is_forward ? highest : lowest);
    for (std::int64_t at = start; is_forward ? at < end : at > end; at += slice.step) {
      if (!next(elements[at], element_of(location, at))) return false;
    }
    return true;
  }

  bool select(const Filter& filter, Value value, const Location& location, const auto& next) {
    return all_children(value, location, [&](Value child, const Location& child_location) {
      // A child that fails the condition gives true, which moves on to its next sibling.
      return !holds(*filter.condition, child) || next(child, child_location);
    });
  }

  // Here current is what "@" stands for, the child under test. Or and And stop at the first
  // operand that decides them, so later operands may cost nothing.
  bool holds(const Expression& test, Value current) {
    budget_.spend(1);
    const auto operand_holds = [&](const Expression& operand) { return holds(operand, current); };
    switch (test.operation) {
      case Operation::Exists: return nodesOf(test.path, current, 1).count > 0;
      case Operation::Or: return std::ranges::any_of(test.operands, operand_holds);
      case Operation::And: return std::ranges::all_of(test.operands, operand_holds);
      case Operation::Not: return !operand_holds(test.operands[0]);
      case Operation::Match:
      case Operation::Search: return matches(test, current);
      default:
        return compare(test.operation, valueOf(test.operands[0], current),
                       valueOf(test.operands[1], current));
    }
  }

  bool compare(Operation operation, Value left, Value right) {
    switch (operation) {
      case Operation::Less: return is_less(left, right);
      case Operation::Greater: return is_less(right, left);
      // Equality is asked separately because some equal values have no order: true <= true holds
      // although neither is less.
      case Operation::LessOrEqual: return is_less(left, right) || isEqual(left, right);
      case Operation::GreaterOrEqual: return is_less(right, left) || isEqual(left, right);
      case Operation::In:
        return std::ranges::any_of(right.elements(),
                                   [&](Value item) { return isEqual(left, item); });
      default: return isEqual(left, right);
    }
  }

  bool isEqual(Value left, Value right) {
    // A missing value equals only another missing one, so @.a == @.b holds when both members are
    // absent, while a missing member differs from null.
    if (left.isMissing() || right.isMissing()) return left.kind() == right.kind();
    budget_.spend(std::min(left.size(), right.size()));
    return json::equivalent(left, right);
  }

  bool matches(const Expression& test, Value current) {
    const Value subject = valueOf(test.operands[0], current);
    if (!subject.isString()) return false;
    // The parser leaves out the second operand when it has stored a pattern, so operands[1] may be
    // read only without one. The reference is used up before the next call of compile can replace
    // what it refers to.
    const auto& pattern = test.pattern ? test.pattern : compile(valueOf(test.operands[1], current));
    if (!pattern) return false;
    budget_.spendOn(subject.asString());
    return test.operation == Operation::Match ? pattern->matches(subject.asString())
                                              : pattern->search(subject.asString());
  }

  /// A pattern from the document is as a rule the same one for every candidate.
  const std::optional<regex::Pattern>& compile(Value source) {
    constexpr std::int64_t kStepsPerCompilation = 100;
    budget_.spendOn(source.asString());
    // All sources that are not strings become the missing value, so they share one cache entry
    // that has no pattern.
    if (!source.isString()) source = Value();
    if (source != latestSource_) {
      budget_.spend(kStepsPerCompilation);
      latestSource_ = source;
      latestPattern_ = source.isString() ? compile_i_regexp(source.asString()) : std::nullopt;
    }
    return latestPattern_;
  }

  Value valueOf(const Expression& operand, Value current) {
    switch (operand.operation) {
      case Operation::Query: return follow(operand.path, current);
      case Operation::Length: return lengthOf(valueOf(operand.operands[0], current));
      case Operation::Count:
        // The largest limit makes the walk count every node instead of stopping early.
        return Value::integer(nodesOf(operand.operands[0].path, current, INT64_MAX).count);
      case Operation::Value: {
        // Two nodes are enough to know that there is no single value, so the walk need not go on.
        const Nodes nodes = nodesOf(operand.operands[0].path, current, 2);
        return nodes.count == 1 ? nodes.last : Value();
      }
      default: return operand.literal;
    }
  }

  Value lengthOf(Value value) {
    if (value.isArray() || value.isObject()) return Value::integer(value.size());
    // Numbers, booleans, null and missing values have no length, so length(@.a) == 0 is false for
    // them.
    if (!value.isString()) return {};
    budget_.spendOn(value.asString());
    return Value::integer(text::count_characters(value.asString()));
  }

  /// The value of a singular query.
  Value follow(const Path& path, Value current) const {
    Value value = path.isAbsolute ? root_ : current;
    for (const Segment& segment : path.segments) {
      if (value.size() == 0) return {};
      const Selector& selector = segment.selectors.front();
      if (const Name* name = std::get_if<Name>(&selector)) {
        value = value[name->text];
      } else {
        const auto elements = value.elements();
        value = element_at(elements, position_in(elements, std::get<Index>(selector).position));
      }
    }
    return value;
  }

  /// Stops counting at `enough`.
  Nodes nodesOf(const Path& path, Value current, std::int64_t enough) {
    if (path.isSingular) {
      const Value value = follow(path, current);
      return {value.isMissing() ? 0 : 1, value};
    }
    if (!path.isAbsolute) return collect(path, current, enough);
    // A query from "$" does not depend on the candidate, so its first result serves the whole run.
    // The address of the path is a sound key because the program is const and outlives the run,
    // and each path is asked with the same limit every time.
    if (const auto known = absolute_.find(&path); known != absolute_.end()) return known->second;
    const Nodes nodes = collect(path, root_, enough);
    absolute_.emplace(&path, nodes);
    return nodes;
  }

  Nodes collect(const Path& path, Value start, std::int64_t enough) {
    Nodes nodes;
    walk(path.segments, start, Location(), [&](Value value, const Location&) {
      // Overwritten at each node, so it is the only value when the count ends at 1.
      nodes.last = value;
      return ++nodes.count < enough;
    });
    return nodes;
  }

  Value root_;
  Budget budget_;
  std::unordered_map<const Path*, Nodes> absolute_;  // the same for every candidate
  // The initial pair, a missing source and no pattern, already agrees with what compile would
  // store for such a source.
  Value latestSource_;
  std::optional<regex::Pattern> latestPattern_;
};

}  // namespace

void evaluate(const Program& program, Value root, const Query::Visitor& visit) {
  Evaluator(program, root).run(program.path, visit);
}

}  // namespace jsonpath
