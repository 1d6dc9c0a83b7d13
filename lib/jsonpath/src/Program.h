#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/Tree.h"
#include "regex/Pattern.h"

// What the parser makes and the evaluator runs.
namespace jsonpath {

struct Expression;

struct Name {
  std::string text;
};

struct Index {
  std::int64_t position;
};

struct Wildcard {};

struct Slice {
  std::optional<std::int64_t> start;
  std::optional<std::int64_t> end;
  std::int64_t step;
};

struct Filter {
  std::unique_ptr<const Expression> condition;
};

using Selector = std::variant<Name, Index, Wildcard, Slice, Filter>;

struct Segment {
  bool isDescendant = false;
  std::vector<Selector> selectors;

  bool isSingular() const {
    if (isDescendant || selectors.size() != 1) return false;
    return std::holds_alternative<Name>(selectors[0]) ||
           std::holds_alternative<Index>(selectors[0]);
  }
};

struct Path {
  /// Starts at "$", not at "@".
  bool isAbsolute = true;
  bool isSingular = true;
  std::vector<Segment> segments;
};

enum class Operation {
  // These give nodes, or a value.
  Query,
  Literal,
  Length,
  Count,
  Value,
  // These give true or false.
  Exists,
  Or,
  And,
  Not,
  Equal,
  Less,
  Greater,
  LessOrEqual,
  GreaterOrEqual,
  In,
  Match,
  Search,
};

/// One node of a filter.
struct Expression {
  Operation operation;
  std::vector<Expression> operands{};
  /// Of Query and Exists.
  Path path{};
  /// Of Literal.
  json::Value literal{};
  /// Of Match and Search, in place of a second operand.
  std::optional<regex::Pattern> pattern{};
};

struct Program {
  std::string text;
  Path path;
  /// Keeps the literals alive.
  json::Tree literals;
};

/// Names a query in a message, however long it is.
std::string describe_query(std::string_view text);

}  // namespace jsonpath
